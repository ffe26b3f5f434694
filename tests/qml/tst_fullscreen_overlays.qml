import QtQuick
import QtTest
import Korvu

Item {
    id: root
    width: 1280
    height: 720

    Component {
        id: toolbarComponent
        TvVodToolbar {
            width: 900
        }
    }
    Component {
        id: overlayComponent
        FullscreenLiveOverlay {
            width: 700
            channel: ({ streamId: 1, name: "Rai 1 HD" })
        }
    }
    Component {
        id: playerComponent
        FakePlayer {}
    }
    // Stands in for the shell in the fullscreen frame.
    Component {
        id: fakeShellComponent
        QtObject {
            property bool fullscreenChromeVisible: true
            property int vodToolbarIndex: -1
            property var player: null
            property var selectedChannel: ({ streamId: 3, name: "Rai 3 HD" })
            property var liveProgrammes: []
            property bool guideLoading: false
            property int selectedProgrammeIndex: 0
            property var calls: []
            function trackLabel(track) {
                return [track.title, track.language, track.id ? "#" + track.id : ""].filter(part => part).join(" - ") || "Auto";
            }
            function playProgrammeAt(index) { calls.push("programme " + index); }
        }
    }
    Component {
        id: shellToolbarComponent
        ShellTvVodToolbar {
            width: 900
        }
    }
    Component {
        id: shellOverlayComponent
        ShellLiveOverlay {
            width: 700
        }
    }
    SignalSpy { id: spy }

    TestCase {
        name: "FullscreenOverlays"
        when: windowShown

        function child(item, name) {
            const found = findChild(item, name);
            verify(found, name);
            return found;
        }
        function programme(title, state) {
            return { title: title, description: state === "live" ? " In diretta " : "", timeRange: "20:00 - 21:00",
                     onAir: state === "live", replayable: state === "archive" };
        }
        function chips(overlay) {
            const strip = child(overlay, "programmeStrip");
            tryCompare(strip, "count", overlay.programmes.length);
            const result = [];
            for (let i = 0; i < strip.count; ++i) {
                tryVerify(() => strip.itemAtIndex(i), 2000, "chip " + i);
                result.push(strip.itemAtIndex(i));
            }
            return result;
        }

        function test_toolbarHintAndChips_data() {
            return [
                { tag: "nothing selected, paused", index: -1, playing: false, first: "Play",
                  hint: "Giù apre toolbar · OK play/pausa · Su/Giu audio/sottotitoli" },
                { tag: "play/pause selected while playing", index: 0, playing: true, first: "Pausa",
                  hint: "Toolbar attiva — Sin/Des seleziona, OK attiva, Su esci" },
                { tag: "exit selected", index: 5, playing: true, first: "Pausa",
                  hint: "Toolbar attiva — Sin/Des seleziona, OK attiva, Su esci" },
            ];
        }
        function test_toolbarHintAndChips(data) {
            const toolbar = createTemporaryObject(toolbarComponent, root, {
                selectedIndex: data.index, playing: data.playing, audioLabel: "Stereo - ita - #1", subtitleLabel: "#no" });
            compare(child(toolbar, "toolbarHint").text, data.hint);
            const row = child(toolbar, "toolbarChips");
            tryCompare(row, "count", 6);
            const labels = [];
            for (let i = 0; i < 6; ++i) {
                tryVerify(() => row.itemAtIndex(i), 2000, "chip " + i);
                const chip = row.itemAtIndex(i);
                labels.push(findChild(chip, "chipLabel").text);
                compare(chip.selected, i === data.index);
                compare(chip.border.width, i === data.index ? 2 : 1);
            }
            compare(labels, [data.first, "-10s", "+10s", "Stereo - ita - #1", "#no", "Esci"]);
        }

        function test_bandStates_data() {
            return [
                { tag: "loading hides older programmes", loading: true, programmes: [programme("Vecchio", "live")],
                  bar: true, notice: false, strip: false },
                { tag: "nothing usable", loading: false, programmes: [], bar: false, notice: true, strip: false },
                { tag: "programmes", loading: false, programmes: [programme("Uno", "archive"), programme("Due", "live")],
                  bar: false, notice: false, strip: true },
            ];
        }
        function test_bandStates(data) {
            const overlay = createTemporaryObject(overlayComponent, root, { loading: data.loading, programmes: data.programmes });
            compare(child(overlay, "guideLoadingBar").visible, data.bar);
            compare(child(overlay, "noGuideText").visible, data.notice);
            compare(child(overlay, "noGuideText").text, "Guida non disponibile per questo canale.");
            compare(child(overlay, "programmeStrip").visible, data.strip);
        }

        function test_withoutChannelTheGuideIsUnavailable() {
            const overlay = createTemporaryObject(overlayComponent, root, { channel: null,
                                                                            programmes: [programme("Uno", "live")] });
            verify(child(overlay, "noGuideText").visible);
            verify(!child(overlay, "programmeStrip").visible);
        }

        function test_chipsMarksAndFocus_data() {
            return [
                { tag: "the live chip alone is focused", states: ["archive", "archive", "live", "future"], selected: 0,
                  focused: 2 },
                { tag: "without a live programme the selection is", states: ["archive", "future", "future"], selected: 1,
                  focused: 1 },
                { tag: "the selection is held within the chips", states: ["archive", "future"], selected: 9, focused: 1 },
            ];
        }
        function test_chipsMarksAndFocus(data) {
            const list = data.states.map((state, i) => programme("Programma " + i, state));
            const overlay = createTemporaryObject(overlayComponent, root, { programmes: list, selectedIndex: data.selected });
            const all = chips(overlay);
            compare(all.map(chip => findChild(chip, "chipTimes").text),
                    data.states.map(state => state === "live" ? "LIVE  20:00 - 21:00"
                                                              : state === "archive" ? "REC  20:00 - 21:00" : "20:00 - 21:00"));
            compare(all.map(chip => chip.focused), data.states.map((state, i) => i === data.focused));
            compare(all[data.focused].border.width, 2.5);
        }

        function test_onlyPlayableChipsReactToATap() {
            const overlay = createTemporaryObject(overlayComponent, root, {
                programmes: [programme("Passato", "archive"), programme("Ora", "live"), programme("Dopo", "future")] });
            spy.target = overlay;
            spy.signalName = "programmeChosen";
            spy.clear();
            const all = chips(overlay);
            mouseClick(all[2]);
            compare(spy.count, 0);
            mouseClick(all[0]);
            mouseClick(all[1]);
            compare(spy.count, 2);
            compare(spy.signalArguments[0][0], 0);
            compare(spy.signalArguments[1][0], 1);
        }

        function test_liveChipIsCentredAndStays() {
            const list = [];
            for (let i = 0; i < 7; ++i)
                list.push(programme("Programma " + i, i < 5 ? "archive" : (i === 5 ? "live" : "future")));
            const overlay = createTemporaryObject(overlayComponent, root, { programmes: list, selectedIndex: 0 });
            const strip = child(overlay, "programmeStrip");
            const expected = Math.min(strip.contentWidth - strip.width, 5 * 240 - (strip.width - 230) / 2);
            tryVerify(() => Math.abs(strip.contentX - expected) < 1, 2000, "live chip centred");
            overlay.selectedIndex = 1;
            wait(350);
            verify(Math.abs(strip.contentX - expected) < 1, "stays on the live chip");
        }

        function test_wiredToolbarFollowsTheShell() {
            const shell = createTemporaryObject(fakeShellComponent, root);
            const toolbar = createTemporaryObject(shellToolbarComponent, root, { shell: shell });
            // Without a player: automatic audio, subtitles off.
            compare(toolbar.audioLabel, "Auto");
            compare(toolbar.subtitleLabel, "Off");
            const player = createTemporaryObject(playerComponent, root, {
                playing: true, audioTracks: [{ id: "1", title: "Stereo", language: "ita" }, { id: "2", language: "eng" }],
                audioTrackId: "2", subtitleTracks: [{ id: "1", language: "ita" }], subtitleTrackId: "no" });
            shell.player = player;
            compare(toolbar.audioLabel, "eng - #2");
            compare(toolbar.subtitleLabel, "#no");
            compare(toolbar.playing, true);
            // It goes with the overlay, but stays while an item is selected.
            shell.fullscreenChromeVisible = false;
            verify(!toolbar.enabled);
            tryCompare(toolbar, "visible", false);
            shell.vodToolbarIndex = 3;
            verify(toolbar.enabled);
            tryCompare(toolbar, "opacity", 1);
            compare(toolbar.selectedIndex, 3);
        }

        function test_wiredBandPlaysTheTappedProgramme() {
            const shell = createTemporaryObject(fakeShellComponent, root, {
                liveProgrammes: [programme("Passato", "archive"), programme("Ora", "live")] });
            const overlay = createTemporaryObject(shellOverlayComponent, root, { shell: shell });
            const all = chips(overlay);
            mouseClick(all[0]);
            compare(shell.calls, ["programme 0"]);
            shell.guideLoading = true;
            verify(child(overlay, "guideLoadingBar").visible);
        }
    }
}
