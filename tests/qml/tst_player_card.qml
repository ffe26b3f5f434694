import QtQuick
import QtTest
import Korvu

Item {
    id: root
    width: 1000
    height: 700

    Component {
        id: playerComponent
        FakePlayer {}
    }
    Component {
        id: cardComponent
        PlayerCard {
            width: 800
            height: 450
            title: "Canale Uno"
            // The shell's rule: title, language and "#" + id, joined.
            trackLabel: track => [track.title, track.language, track.id ? "#" + track.id : ""]
                                 .filter(part => part).join(" - ") || "Auto"
        }
    }
    SignalSpy { id: spy }

    TestCase {
        name: "PlayerCard"
        when: windowShown

        // The pointer rests outside the cards, which sit at the top left.
        function init() {
            mouseMove(root, root.width - 5, root.height - 5);
        }

        function makeCard(properties) {
            const player = createTemporaryObject(playerComponent, root);
            const card = createTemporaryObject(cardComponent, root, Object.assign({ player: player }, properties || {}));
            verify(card);
            return card;
        }
        function child(card, name) {
            const item = findChild(card, name);
            verify(item, name);
            return item;
        }

        function test_clockAndSeekability_data() {
            return [
                { tag: "unknown duration", position: 75000, duration: 0, text: "01:15 / 00:00", seekable: false },
                { tag: "minutes", position: 0, duration: 75000, text: "00:00 / 01:15", seekable: true },
                { tag: "hours", position: 10925000, duration: 10925000, text: "3:02:05 / 3:02:05", seekable: true },
                { tag: "one hour", position: 59999, duration: 3600000, text: "00:59 / 1:00:00", seekable: true },
                { tag: "one millisecond", position: 0, duration: 1, text: "00:00 / 00:00", seekable: true },
            ];
        }
        function test_clockAndSeekability(data) {
            const card = makeCard();
            card.player.positionMs = data.position;
            card.player.durationMs = data.duration;
            compare(child(card, "timeText").text, data.text);
            compare(child(card, "rewindButton").enabled, data.seekable);
            compare(child(card, "forwardButton").enabled, data.seekable);
            const bar = child(card, "seekBar");
            compare(bar.enabled, data.seekable);
            compare(bar.to, data.seekable ? data.duration : 1);
            compare(bar.value, Math.min(data.position, bar.to));
        }

        function test_seekButtonsStayInsideTheMedia_data() {
            return [
                { tag: "rewind near the start", button: "rewindButton", position: 4000, command: "seek 0" },
                { tag: "rewind", button: "rewindButton", position: 30000, command: "seek 20000" },
                { tag: "forward", button: "forwardButton", position: 30000, command: "seek 40000" },
                { tag: "forward near the end", button: "forwardButton", position: 55000, command: "seek 60000" },
            ];
        }
        function test_seekButtonsStayInsideTheMedia(data) {
            const card = makeCard();
            card.player.durationMs = 60000;
            card.player.positionMs = data.position;
            child(card, data.button).clicked();
            compare(card.player.commands, [data.command]);
        }

        function test_playPauseFollowsThePlayer() {
            const card = makeCard();
            const button = child(card, "playPauseButton");
            compare(button.tip, "Riproduci");
            compare(button.iconName, "play_arrow");
            button.clicked();
            compare(button.tip, "Pausa");
            compare(button.iconName, "pause");
            button.clicked();
            compare(card.player.commands, ["play", "pause"]);
        }

        function test_noVideoOutput() {
            const card = makeCard();
            const notice = child(card, "noVideoText");
            verify(notice.visible);
            compare(notice.text, "Player non inizializzato");
            card.revealControls();
            tryVerify(() => child(card, "controlsOverlay").visible, 1000, "the controls still show");
            card.videoOutput = Qt.createQmlObject("import QtQuick; Item {}", card);
            verify(!notice.visible);
        }

        function test_noControlsWithoutPlayer() {
            const card = createTemporaryObject(cardComponent, root, { player: null });
            card.revealControls();
            verify(card.controlsShown);
            verify(!findChild(card, "controlsOverlay").visible);
        }

        function test_titleBarOnlyWhenEmbedded() {
            const card = makeCard();
            const bar = child(card, "titleBar");
            compare(bar.height, 54);
            compare(child(card, "titleText").text, "Canale Uno");
            compare(child(card, "videoArea").height, 450 - 54);
            card.fullscreen = true;
            verify(!bar.visible);
            compare(child(card, "videoArea").height, 450);
        }

        function test_otherControlsWrapBelow760_data() {
            return [
                { tag: "759", width: 759, compact: true, volume: 110 },
                { tag: "760", width: 760, compact: false, volume: 128 },
            ];
        }
        function test_otherControlsWrapBelow760(data) {
            const card = makeCard({ width: data.width });
            const row = child(card, "otherControls");
            waitForRendering(card);
            compare(row.compact, data.compact);
            compare(row.spacing, data.compact ? 8 : 12);
            compare(child(card, "volumeControl").width, data.volume);
            if (!data.compact) {
                for (let i = 0; i < row.children.length; ++i)
                    compare(row.children[i].y, 0, "one line");
            }
        }

        function test_narrowControlsWrapOntoMoreLines() {
            const card = makeCard({ width: 360 });
            waitForRendering(card);
            const volume = child(card, "volumeControl");
            verify(volume.y > 0, "the volume went to a second line");
        }

        function test_hideTimer_data() {
            return [
                { tag: "embedded", fullscreen: false, pin: false, interval: 1100, hides: true },
                { tag: "desktop fullscreen", fullscreen: true, pin: false, interval: 3000, hides: true },
                { tag: "television fullscreen", fullscreen: true, pin: true, interval: 1100, hides: false },
                { tag: "pin outside fullscreen", fullscreen: false, pin: true, interval: 1100, hides: true },
            ];
        }
        function test_hideTimer(data) {
            const card = makeCard({ fullscreen: data.fullscreen, pinControls: data.pin });
            spy.target = card;
            spy.signalName = "chromeVisibilityRequested";
            spy.clear();
            card.revealControls();
            verify(card.controlsShown);
            verify(card.hideTimer.running);
            compare(card.hideTimer.interval, data.interval);
            card.hideTimer.triggered();
            compare(card.controlsShown, !data.hides);
            compare(spy.count, data.hides ? 2 : 1);
            compare(spy.signalArguments[0][0], true);
            if (data.hides)
                compare(spy.signalArguments[1][0], false);
        }

        function test_revealRestartsTheTimer() {
            const card = makeCard();
            card.revealControls();
            card.hideControls();
            verify(!card.hideTimer.running);
            verify(!card.controlsShown);
            card.revealControls();
            verify(card.hideTimer.running);
            verify(card.controlsVisible);
        }

        function test_pinnedControlsNeverHide() {
            const card = makeCard({ fullscreen: true, pinControls: true });
            verify(card.controlsShown, "pinned controls show from the start");
            card.hideControls();
            verify(card.controlsShown);
            verify(child(card, "controlsOverlay").visible);
        }

        function test_fullscreenStartsHidden_data() {
            return [
                { tag: "created in fullscreen", startFullscreen: true, shownAfter: false },
                { tag: "entering fullscreen", startFullscreen: false, shownAfter: true },
            ];
        }
        function test_fullscreenStartsHidden(data) {
            const card = makeCard({ fullscreen: data.startFullscreen });
            verify(!card.controlsShown);
            card.fullscreen = true;
            compare(card.controlsShown, data.shownAfter);
            if (data.shownAfter)
                compare(card.hideTimer.interval, 3000);
        }

        function test_overlayFadesAndTakesNoInputWhenHidden() {
            const card = makeCard();
            const overlay = child(card, "controlsOverlay");
            verify(!overlay.visible);
            card.revealControls();
            tryCompare(overlay, "opacity", 1, 1000);
            verify(overlay.visible);
            card.hideControls();
            tryCompare(overlay, "visible", false, 1000);
        }

        function test_pointer() {
            const card = makeCard();
            spy.target = card;
            spy.signalName = "fullscreenToggleRequested";
            spy.clear();
            mouseClick(card, 400, 150);
            verify(card.controlsVisible, "a tap reveals");
            card.hideControls();
            mouseDoubleClickSequence(card, 400, 150);
            compare(spy.count, 1, "a double tap toggles fullscreen");
        }

        function test_hover_data() {
            return [
                { tag: "embedded", fullscreen: false, pin: false, moveReveals: true },
                { tag: "desktop fullscreen", fullscreen: true, pin: false, moveReveals: false },
            ];
        }
        function test_hover(data) {
            const card = makeCard({ fullscreen: data.fullscreen, pinControls: data.pin });
            mouseMove(root, 950, 650);
            mouseMove(card, 400, 100);
            tryVerify(() => card.controlsVisible, 1000, "entering reveals");
            mouseMove(root, 950, 650);
            tryVerify(() => !card.controlsVisible, 1000, "leaving hides at once");
            mouseMove(card, 400, 100);
            tryVerify(() => card.controlsVisible, 1000);
            card.hideTimer.triggered();
            verify(!card.controlsVisible);
            mouseMove(card, 420, 120);
            mouseMove(card, 440, 140);
            compare(card.controlsVisible, data.moveReveals);
        }

        function test_trackMenus() {
            const card = makeCard({ rate: 1.5 });
            spy.target = card;
            spy.signalName = "audioTrackChosen";
            spy.clear();
            const stereo = { id: "1", title: "Stereo", language: "eng" };
            card.player.audioTracks = [stereo, { id: "1", title: "Stereo", language: "eng" }, { id: "2", title: "", language: "ita" }];
            card.player.subtitleTracks = [{ id: "3", title: "", language: "" }];
            card.player.audioTrackId = "2";
            const audio = child(card, "audioMenu");
            compare(audio.entryLabels, ["#auto", "#no", "Stereo - eng - #1", "ita - #2"]);
            compare(audio.markedIndex, 3);
            compare(audio.tip, "Cambia traccia audio");
            const subtitles = child(card, "subtitleMenu");
            compare(subtitles.entryLabels, ["#no", "#auto", "#3"]);
            card.player.subtitleTrackId = "9";
            compare(subtitles.markedIndex, 0, "an unknown current track marks the first entry");
            const rates = child(card, "rateMenu");
            compare(rates.entryLabels, ["0.5x", "0.75x", "1.0x", "1.25x", "1.5x", "2.0x"]);
            compare(rates.markedIndex, 4);

            audio.chosen(2);
            compare(spy.count, 1);
            compare(spy.signalArguments[0][0], "1");
            spy.signalName = "rateChosen";
            spy.clear();
            rates.chosen(1);
            compare(spy.signalArguments[0][0], 0.75);
        }

        function test_fullscreenAndPictureButtons_data() {
            return [
                { tag: "embedded", fullscreen: false, tip: "Fullscreen", icon: "fullscreen" },
                { tag: "fullscreen", fullscreen: true, tip: "Esci fullscreen", icon: "fullscreen_exit" },
            ];
        }
        function test_fullscreenAndPictureButtons(data) {
            const card = makeCard({ fullscreen: data.fullscreen });
            const button = child(card, "fullscreenButton");
            compare(button.tip, data.tip);
            compare(button.iconName, data.icon);
            spy.target = card;
            spy.signalName = "fullscreenToggleRequested";
            spy.clear();
            button.clicked();
            compare(spy.count, 1);
            const pip = child(card, "pipButton");
            compare(pip.tip, "Picture-in-Picture non disponibile");
            spy.signalName = "pictureInPictureRequested";
            spy.clear();
            pip.clicked();
            compare(spy.count, 1);
        }

        // While an open runs, the picture the engine still holds is covered
        // by black with a spinner and the opening text.
        function test_openingCoversThePicture() {
            const card = makeCard();
            const cover = child(card, "openingCover");
            verify(!cover.visible);
            card.opening = true;
            verify(cover.visible);
            compare(child(card, "openingText").text, "Apertura: Canale Uno");
            const topLeft = cover.mapToItem(child(card, "videoArea"), 0, 0);
            compare(topLeft.x, 0);
            compare(topLeft.y, 0);
            compare(cover.width, child(card, "videoArea").width);
            compare(cover.height, child(card, "videoArea").height);
            card.opening = false;
            verify(!cover.visible);
        }

        function test_volume_data() {
            return [
                { tag: "silent", volume: 0, icon: "volume_off", shown: 0 },
                { tag: "half", volume: 50, icon: "volume_up", shown: 50 },
                { tag: "over the top", volume: 130, icon: "volume_up", shown: 100 },
            ];
        }
        function test_volume(data) {
            const card = makeCard();
            card.player.volume = data.volume;
            compare(child(card, "speakerIcon").text, data.icon);
            compare(child(card, "volumeSlider").value, data.shown);
        }
    }
}
