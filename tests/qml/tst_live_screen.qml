import QtQuick
import QtTest
import Korvu

Item {
    id: root
    width: 1280
    height: 800

    // The stand-in shell is declared after the screen so that it outlives it.
    Component {
        id: screenComponent
        Item {
            property alias shell: fakeShell
            property alias screen: liveScreen
            anchors.fill: parent
            LiveScreen {
                id: liveScreen
                anchors.fill: parent
                shell: fakeShell
            }
            FakeLiveShell {
                id: fakeShell
            }
        }
    }

    TestCase {
        name: "LiveScreen"
        when: windowShown

        function programme(title, state) {
            return {
                title: title,
                description: state === "live" ? "In diretta" : "",
                timeRange: "20:00 - 21:00",
                onAir: state === "live",
                replayable: state === "archive",
                fraction: state === "live" ? 0.25 : 0,
                startMs: 0,
                endMs: 0
            };
        }
        function makeScreen(shellProperties) {
            const holder = createTemporaryObject(screenComponent, root);
            verify(holder);
            Object.assign(holder.shell, shellProperties || {});
            return holder.screen;
        }
        function child(item, name) {
            const found = findChild(item, name);
            verify(found, name);
            return found;
        }
        function tile(screen, streamId) {
            tryVerify(() => findChild(screen, "channelTile_" + streamId), 2000, "tile " + streamId);
            return findChild(screen, "channelTile_" + streamId);
        }

        function test_channelSubtitle_data() {
            return [
                { tag: "named category", streamId: 11, text: "Sport · #11" },
                { tag: "category without a name", streamId: 12, text: "#12" },
            ];
        }
        function test_channelSubtitle(data) {
            const screen = makeScreen();
            compare(child(tile(screen, data.streamId), "channelSubtitle").text, data.text);
        }

        function test_noChannels() {
            const screen = makeScreen();
            const empty = child(screen, "noChannels");
            verify(!empty.visible);
            screen.shell.liveList.clear();
            verify(empty.visible);
            compare(empty.text, "Nessun canale caricato.");
        }

        function test_tapOnAChannel_data() {
            return [
                { tag: "desktop plays", tv: false, call: "play 12" },
                { tag: "television only selects", tv: true, call: "preview 1" },
            ];
        }
        function test_tapOnAChannel(data) {
            const screen = makeScreen({ tvShell: data.tv });
            const channel = tile(screen, 12);
            mouseClick(channel);
            compare(screen.shell.calls, [data.call]);
        }

        function test_selectedChannel_data() {
            return [
                { tag: "desktop follows the playing channel", tv: false, menuMode: false, selected: [12] },
                { tag: "television adds the remote selection", tv: true, menuMode: false, selected: [11, 12] },
                { tag: "no remote selection in menu mode", tv: true, menuMode: true, selected: [12] },
            ];
        }
        function test_selectedChannel(data) {
            const screen = makeScreen({ tvShell: data.tv, menuMode: data.menuMode, selectionIndex: 0,
                                        selectedChannel: { streamId: 12, name: "Due" } });
            for (const id of [11, 12, 13]) {
                const selected = data.selected.includes(id);
                compare(tile(screen, id).selected, selected, "tile " + id);
                compare(tile(screen, id).border.width, selected ? 2 : 1);
            }
        }

        function test_formOfTheScreen_data() {
            return [
                { tag: "desktop", tv: false, column: 360 },
                { tag: "television", tv: true, column: 228 },
            ];
        }
        function test_formOfTheScreen(data) {
            const screen = makeScreen({ tvShell: data.tv });
            tryCompare(child(screen, "channelColumn"), "width", data.column);
            compare(child(screen, "catalogToolbar").visible, !data.tv);
            compare(child(screen, "tvCategorySidebar").visible, data.tv);
        }

        function test_categoryToolbar() {
            const screen = makeScreen({ liveCategoryId: "99" });
            const select = child(screen, "categorySelect");
            compare(select.values, ["", "1", "2"]);
            compare(select.comboBox.displayText, "Tutte le categorie", "an unknown id shows all");
            screen.shell.liveCategoryId = "1";
            compare(select.comboBox.displayText, "Sport");
            select.comboBox.activated(0);
            compare(screen.shell.calls, ["category "]);
        }

        function test_televisionCategories() {
            const screen = makeScreen({ tvShell: true, liveCategoryId: "1" });
            const all = child(screen, "tvCategory_");
            compare(all.label, "Tutte");
            verify(!all.selected);
            tryVerify(() => findChild(screen, "tvCategory_1"), 2000);
            verify(child(screen, "tvCategory_1").selected);
            mouseClick(all);
            compare(screen.shell.calls, ["category "]);
        }

        // On the television the shell's selection walks the channels and OK
        // plays the selected one: no control the focus can reach on this
        // screen may take OK for itself (the shell's first-control focus
        // would land on it).
        function test_televisionOkIsLeftToTheShell() {
            const screen = makeScreen({ tvShell: true });
            tile(screen, 12);
            child(screen, "tvCategory_");
            const inScreen = item => {
                for (let it = item; it; it = it.parent) {
                    if (it === screen)
                        return true;
                }
                return false;
            };
            screen.forceActiveFocus();
            let stops = 0;
            for (let next = screen.nextItemInFocusChain(true); next && next !== screen && inScreen(next) && stops < 50;
                 next = next.nextItemInFocusChain(true), ++stops) {
                next.forceActiveFocus();
                keyClick(Qt.Key_Return);
                compare(screen.shell.calls, [], "OK taken by " + next);
            }
        }

        function test_guideEmptyAndLoading() {
            const screen = makeScreen();
            const empty = child(screen, "guideEmpty");
            const spinner = child(screen, "guideSpinner");
            const list = child(screen, "programmeList");
            verify(empty.visible);
            compare(empty.text, "Seleziona un canale per vedere la guida.");
            verify(!spinner.visible);
            screen.shell.selectedChannel = { streamId: 11 };
            screen.shell.liveProgrammes = [programme("Notiziario", "live")];
            verify(list.visible);
            verify(!empty.visible);
            screen.shell.guideLoading = true;
            verify(spinner.visible, "only the spinner while loading");
            verify(!list.visible);
            verify(!empty.visible);
        }

        function test_programmeTags_data() {
            return [
                { tag: "on air", state: "live", label: "LIVE", plays: true, progress: true },
                { tag: "in the archive", state: "archive", label: "REC", plays: true, progress: false },
                { tag: "past without catch-up", state: "past", label: "", plays: false, progress: false },
                { tag: "future", state: "future", label: "", plays: false, progress: false },
            ];
        }
        function test_programmeTags(data) {
            const screen = makeScreen({ selectedChannel: { streamId: 11 } });
            screen.shell.liveProgrammes = [programme("Uno", data.state)];
            const programmeTile = child(screen, "programmeTile_0");
            const tag = child(programmeTile, "programmeTag");
            compare(tag.visible, data.label !== "");
            compare(tag.text, data.label);
            compare(child(programmeTile, "programmeProgress").visible, data.progress);
            compare(programmeTile.playable, data.plays);
            waitForRendering(programmeTile);
            mouseClick(programmeTile);
            compare(screen.shell.calls, data.plays ? ["programme 0"] : []);
        }

        function test_noPlayWithoutChannel() {
            const screen = makeScreen();
            screen.shell.liveProgrammes = [programme("Uno", "live")];
            const programmeTile = child(screen, "programmeTile_0");
            verify(!programmeTile.playable);
            mouseClick(programmeTile);
            compare(screen.shell.calls, []);
        }

        function programmeDay(liveIndex) {
            const list = [];
            for (let i = 0; i < 7; ++i)
                list.push(programme("Programma " + i, i < liveIndex ? "archive" : i === liveIndex ? "live" : "future"));
            return list;
        }

        function test_programmeOnAirIsCentred() {
            const screen = makeScreen({ selectedChannel: { streamId: 11 } });
            screen.shell.liveProgrammeMarkedIndex = 4;
            screen.shell.liveProgrammes = programmeDay(4);
            const list = child(screen, "programmeList");
            tryVerify(() => list.itemAtIndex(4), 2000);
            const marker = child(list.itemAtIndex(4), "liveMarker");
            verify(marker.visible);
            compare(child(marker, "liveMarkerText").text, "▶  IN ONDA ADESSO");
            tryVerify(() => {
                const row = list.itemAtIndex(4);
                if (!row)
                    return false;
                const centre = row.y + row.tileItem.y + row.tileItem.height / 2 - list.contentY;
                return Math.abs(centre - list.height / 2) < 1;
            }, 2000, "the programme on air sits in the middle");
        }

        function test_nothingOnAirStaysPut() {
            const screen = makeScreen({ selectedChannel: { streamId: 11 } });
            screen.shell.liveProgrammes = programmeDay(-1);
            const list = child(screen, "programmeList");
            waitForRendering(list);
            waitForRendering(list);
            compare(list.contentY, list.originY);
            for (let i = 0; i < 7; ++i) {
                const row = list.itemAtIndex(i);
                if (row)
                    verify(!child(row, "liveMarker").visible, "row " + i);
            }
        }
    }
}
