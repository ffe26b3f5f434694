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
            property alias screen: epgScreen
            anchors.fill: parent
            EpgScreen {
                id: epgScreen
                anchors.fill: parent
                shell: fakeShell
            }
            FakeGuideShell {
                id: fakeShell
            }
        }
    }

    ListModel {
        id: twoChannels
        ListElement { itemId: 11; name: "Uno Sport"; image: "" }
        ListElement { itemId: 12; name: "Due"; image: "" }
    }

    Component {
        id: compactColumn
        GuideChannelColumn {
            width: 900
            height: 148
            compact: true
        }
    }

    TestCase {
        name: "EpgScreen"
        when: windowShown

        readonly property var channelOne: ({ streamId: 11, name: "Uno Sport", streamIcon: "" })

        // Today at `hours`:`minutes`, local time.
        function todayAt(hours, minutes) {
            const time = new Date();
            time.setHours(hours, minutes, 0, 0);
            return time.getTime();
        }
        // A programme as the shell hands it out; `state` is live, archive
        // (ended, in the archive), past (ended, no catch-up) or future.
        function programme(title, startMs, minutes, state) {
            return {
                title: title,
                description: state === "live" ? "In diretta" : "",
                startMs: startMs,
                endMs: startMs + minutes * 60000,
                onAir: state === "live",
                ended: state === "archive" || state === "past",
                replayable: state === "archive",
                fraction: state === "live" ? 0.25 : 0
            };
        }
        // `count` half-hour programmes from 08:00, the one at `liveIndex` on air.
        function programmeDay(count, liveIndex) {
            const list = [];
            for (let i = 0; i < count; ++i) {
                const state = i < liveIndex ? "archive" : i === liveIndex ? "live" : "future";
                list.push(programme("Programma " + i, todayAt(8, 0) + i * 1800000, 30, state));
            }
            return list;
        }
        function makeScreen(shellProperties, viewProperties) {
            const holder = createTemporaryObject(screenComponent, root);
            verify(holder);
            Object.assign(holder.shell, shellProperties || {});
            Object.assign(holder.shell.guideView, viewProperties || {});
            return holder.screen;
        }
        function child(item, name) {
            const found = findChild(item, name);
            verify(found, name);
            return found;
        }
        // A delegate, once its list has laid it out.
        function laidOut(item, name) {
            tryVerify(() => findChild(item, name), 2000, name);
            return findChild(item, name);
        }
        function card(screen, index) {
            const list = child(screen, "programmeList");
            tryVerify(() => list.itemAtIndex(index), 2000, "row " + index);
            return list.itemAtIndex(index).cardItem;
        }
        function calls(screen, prefix) {
            return screen.shell.calls.filter(call => call.startsWith(prefix));
        }

        function test_nineDays() {
            const screen = makeScreen({ guideDayOffset: -3 });
            const days = child(screen, "dayList");
            compare(days.count, 9);
            const now = new Date();
            const weekdays = ["DOM", "LUN", "MAR", "MER", "GIO", "VEN", "SAB"];
            for (let offset = -7; offset <= 1; ++offset) {
                const chip = laidOut(screen, "dayChip_" + offset);
                const day = new Date(now.getTime() + offset * 86400000);
                const label = offset === 0 ? "OGGI" : offset === 1 ? "DOMANI" : offset === -1 ? "IERI"
                                                                    : weekdays[day.getDay()] + " " + day.getDate();
                compare(chip.label, label);
                compare(chip.width, Math.abs(offset) <= 1 ? 96 : 78);
                compare(chip.selected, offset === -3);
            }
            mouseClick(laidOut(screen, "dayChip_0"));
            compare(screen.shell.calls, ["day 0"]);
        }

        function test_dayLabel_data() {
            const threeDaysAgo = new Date(new Date().getTime() - 3 * 86400000);
            const two = value => (value < 10 ? "0" : "") + value;
            return [
                { tag: "today", offset: 0, label: "Oggi" },
                { tag: "yesterday", offset: -1, label: "Ieri" },
                { tag: "tomorrow", offset: 1, label: "Domani" },
                { tag: "three days ago", offset: -3,
                  label: two(threeDaysAgo.getDate()) + "/" + two(threeDaysAgo.getMonth() + 1) + "/"
                         + threeDaysAgo.getFullYear() },
            ];
        }
        function test_dayLabel(data) {
            const screen = makeScreen({ guideDayOffset: data.offset, selectedChannel: channelOne },
                                      { channelHasGuide: true });
            compare(child(screen, "dayLabel").text, data.label);
            compare(child(screen, "noProgrammesText").text, "Nessun programma per " + data.label);
        }

        function test_headerCountsAndCoverage() {
            const screen = makeScreen();
            compare(child(screen, "channelCount").text, "3 canali");
            const coverage = child(screen, "guideCoverage");
            verify(coverage.visible);
            compare(coverage.text, "guida per 2 di 3");
            screen.shell.guideView.coveredChannelCount = 3;
            compare(coverage.text, "guida per 3 di 3");
            screen.shell.guideView.pageChannelCount = 0;
            verify(!coverage.visible, "no coverage without a page");
        }

        function test_headerLoadingOrReload() {
            const screen = makeScreen({ guideLoading: true });
            verify(child(screen, "guideLoadingSpinner").visible);
            compare(child(screen, "guideLoadingText").text, "Caricamento programmi...");
            verify(!child(screen, "reloadButton").visible);
            screen.shell.guideLoading = false;
            verify(!child(screen, "guideLoadingText").visible);
            const reload = child(screen, "reloadButton");
            verify(reload.visible);
            mouseClick(reload);
            compare(screen.shell.calls, ["reload"]);
        }

        function test_categoryToolbar() {
            const screen = makeScreen({ liveCategoryId: "1" });
            const select = child(screen, "categorySelect");
            compare(select.values, ["", "1", "2"]);
            compare(select.comboBox.displayText, "Sport");
            compare(select.valueLabel("2"), "Categoria 2");
            select.comboBox.activated(2);
            compare(screen.shell.calls, ["category 2"]);
            screen.shell.liveCategoryList.ids = [];
            verify(!child(screen, "guideCategoryToolbar").visible, "no categories, no toolbar");
        }

        function test_noChannels() {
            const screen = makeScreen();
            const empty = child(screen, "noGuideChannels");
            verify(!empty.visible);
            screen.shell.guideView.channels.clear();
            verify(empty.visible);
            compare(empty.text, "Nessun canale caricato.");
            verify(!child(screen, "guideChannelColumn").visible);
            compare(child(screen, "channelCount").text, "0 canali");
        }

        function test_noChannelSelected() {
            const screen = makeScreen();
            const notice = child(screen, "noChannelSelected");
            verify(notice.visible);
            compare(notice.text, "Seleziona un canale");
            verify(!child(screen, "programmeList").visible);
            screen.shell.selectedChannel = channelOne;
            verify(!notice.visible);
            compare(child(screen, "programmeChannelName").text, "Uno Sport");
        }

        function test_programmeStates_data() {
            return [
                { tag: "on air", state: "live", suffix: "  •  LIVE", accent: true, opens: true },
                { tag: "ended, in the archive", state: "archive", suffix: "  •  ARCHIVIO", accent: true, opens: true },
                { tag: "ended, no catch-up", state: "past", suffix: "  •  TERMINATO", accent: false, opens: false },
                { tag: "future", state: "future", suffix: "", accent: false, opens: false },
            ];
        }
        function test_programmeStates(data) {
            const screen = makeScreen({ selectedChannel: channelOne, selectedProgrammeIndex: 1 },
                                      { channelHasGuide: true, liveIndex: data.state === "live" ? 0 : -1 });
            screen.shell.guideView.programmes = [programme("Uno", todayAt(20, 0), 60, data.state)];
            const programmeCard = card(screen, 0);
            const time = child(programmeCard, "programmeTime");
            compare(time.text, "20:00 - 21:00" + data.suffix);
            compare(Qt.colorEqual(time.color, Theme.accent), data.accent);
            compare(child(programmeCard, "programmeProgress").visible, data.state === "live");
            waitForRendering(programmeCard);
            mouseClick(programmeCard);
            compare(calls(screen, "open"), data.opens ? ["open 0"] : []);
        }

        function test_timeLineAndLength() {
            const screen = makeScreen({ selectedChannel: channelOne, guideDayOffset: 1 }, { channelHasGuide: true });
            const start = todayAt(20, 0) + 86400000;
            screen.shell.guideView.programmes = [programme("Film", start, 90, "future")];
            const programmeCard = card(screen, 0);
            compare(child(programmeCard, "programmeTime").text, "20:00 - 21:30");
            compare(child(programmeCard, "minutesText").text, "90 min");
            compare(child(programmeCard, "programmeTitle").text, "Film");
            verify(!child(programmeCard, "programmeDescription").visible);
            compare(child(screen, "programmeCount").text, "1 programmi");
        }

        function test_anotherDayHasNoLiveRow() {
            // Even when the day list holds a programme on air (one running
            // across midnight), only today marks it.
            const screen = makeScreen({ selectedChannel: channelOne, guideDayOffset: -1 },
                                      { channelHasGuide: true, liveIndex: 10 });
            screen.shell.guideView.programmes = programmeDay(16, 10);
            const list = child(screen, "programmeList");
            waitForRendering(list);
            waitForRendering(list);
            wait(300);
            compare(list.contentY, list.originY, "the list stays at the top");
            for (let i = 0; i < 16; ++i) {
                const row = list.itemAtIndex(i);
                if (!row)
                    continue;
                verify(!row.live, "row " + i);
                verify(!child(row, "liveMarker").visible, "marker " + i);
            }
            // The list may still be sliding from the day change; the row is
            // brought back until it stays.
            tryVerify(() => {
                list.positionViewAtIndex(10, ListView.Beginning);
                return list.itemAtIndex(10) !== null;
            }, 3000, "row 10 laid out");
            const onAir = list.itemAtIndex(10).cardItem;
            mouseClick(onAir);
            compare(calls(screen, "open"), []);
        }

        function test_liveProgrammeIsCentred() {
            const screen = makeScreen({ selectedChannel: channelOne, selectedProgrammeIndex: 9 },
                                      { channelHasGuide: true, liveIndex: 9 });
            screen.shell.guideView.programmes = programmeDay(20, 9);
            const list = child(screen, "programmeList");
            tryVerify(() => list.itemAtIndex(9), 2000);
            const row = list.itemAtIndex(9);
            verify(row.live);
            verify(row.cardItem.highlighted);
            compare(child(child(row, "liveMarker"), "liveMarkerText").text, "▶  IN ONDA ADESSO");
            compare(row.cardItem.border.width, 1.5);
            tryVerify(() => {
                const live = list.itemAtIndex(9);
                if (!live)
                    return false;
                const centre = live.y + live.cardItem.y + live.cardItem.height / 2 - list.contentY;
                return Math.abs(centre - list.height / 2) < 1;
            }, 3000, "the programme on air sits in the middle");
        }

        function test_noCentringWhileLoading() {
            const screen = makeScreen({ selectedChannel: channelOne, guideLoading: true },
                                      { channelHasGuide: true, liveIndex: 15 });
            screen.shell.guideView.programmes = programmeDay(20, 15);
            const list = child(screen, "programmeList");
            waitForRendering(list);
            wait(300);
            compare(list.contentY, list.originY);
            screen.shell.guideLoading = false;
            tryVerify(() => list.contentY > list.originY + 100, 3000, "centred once the load ends");
        }

        function test_selectedProgrammeKeptInView() {
            const screen = makeScreen({ selectedChannel: channelOne, selectedProgrammeIndex: 0 },
                                      { channelHasGuide: true, liveIndex: -1 });
            screen.shell.guideView.programmes = programmeDay(20, -1);
            const list = child(screen, "programmeList");
            waitForRendering(list);
            verify(card(screen, 0).highlighted);
            screen.shell.selectedProgrammeIndex = 14;
            tryVerify(() => {
                const row = list.itemAtIndex(14);
                if (!row)
                    return false;
                const top = row.y - list.contentY;
                return top >= 0 && top + row.height <= list.height + 1;
            }, 3000, "the selected programme scrolled into view");
            verify(card(screen, 14).highlighted);
            verify(!card(screen, 13).highlighted);
        }

        function test_spinnerOnlyWithoutStoredProgrammes_data() {
            return [
                { tag: "nothing stored yet", stored: false, spinner: true },
                { tag: "stored on other days", stored: true, spinner: false },
            ];
        }
        function test_spinnerOnlyWithoutStoredProgrammes(data) {
            const screen = makeScreen({ selectedChannel: channelOne, guideLoading: true },
                                      { channelHasGuide: data.stored });
            compare(child(screen, "programmeSpinner").visible, data.spinner);
            compare(child(screen, "noProgrammes").visible, !data.spinner);
            screen.shell.guideLoading = false;
            verify(!child(screen, "programmeSpinner").visible);
            verify(child(screen, "noProgrammes").visible);
            compare(child(screen, "noProgrammesText").text, "Nessun programma per Oggi");
            mouseClick(child(screen, "retryButton"));
            compare(calls(screen, "reload"), ["reload"]);
        }

        function test_restingSelectionLoadsOnce() {
            const screen = makeScreen();
            screen.channelLoadDelay = 60;
            for (const id of [11, 12, 13, 12, 13])
                screen.shell.selectedChannel = { streamId: id, name: "Canale " + id, streamIcon: "" };
            compare(calls(screen, "load"), [], "nothing before the selection rests");
            tryVerify(() => calls(screen, "load").length > 0, 2000);
            wait(200);
            compare(calls(screen, "load"), ["load 13"]);
        }

        function test_channelHighlight_data() {
            return [
                { tag: "selected channel and remote selection", menuMode: false, highlighted: [11, 12] },
                { tag: "no remote selection in menu mode", menuMode: true, highlighted: [12] },
            ];
        }
        function test_channelHighlight(data) {
            const screen = makeScreen({ menuMode: data.menuMode, selectionIndex: 0,
                                        selectedChannel: { streamId: 12, name: "Due", streamIcon: "" } });
            for (const id of [11, 12, 13]) {
                const channel = laidOut(screen, "guideChannel_" + id);
                const highlighted = data.highlighted.includes(id);
                compare(channel.highlighted, highlighted, "channel " + id);
                compare(channel.border.width, highlighted ? 1.5 : 1);
                compare(Qt.colorEqual(child(channel, "channelName").color, Theme.text), highlighted);
            }
            verify(child(laidOut(screen, "guideChannel_11"), "logoFallback").visible, "no logo, the icon");
            mouseClick(laidOut(screen, "guideChannel_13"));
            compare(calls(screen, "preview"), ["preview 2"]);
        }

        function test_channelColumnJumpsToTheSelectedChannel() {
            const screen = makeScreen();
            const model = screen.shell.guideView.channels;
            for (let id = 100; id < 140; ++id)
                model.append({ itemId: id, name: "Canale " + id, image: "" });
            const list = child(screen, "guideChannelList");
            waitForRendering(list);
            screen.shell.guideView.selectedPosition = 20;
            screen.shell.selectedChannel = { streamId: 117, name: "Canale 117", streamIcon: "" };
            tryCompare(list, "contentY", list.originY + 20 * 58, 2000);
            // Near the end the list goes only as far as it can.
            screen.shell.guideView.selectedPosition = 42;
            screen.shell.selectedChannel = { streamId: 139, name: "Canale 139", streamIcon: "" };
            tryCompare(list, "contentY", list.originY + list.contentHeight - list.height, 2000);
        }

        function test_compactChannelRow() {
            const column = createTemporaryObject(compactColumn, root,
                                                 { channels: twoChannels, selectedStreamId: 12 });
            const list = child(column, "guideChannelList");
            compare(list.orientation, ListView.Horizontal);
            const selected = laidOut(column, "guideChannel_12");
            compare(selected.width, 168);
            verify(selected.highlighted);
            compare(laidOut(column, "guideChannel_11").border.width, 1);
            compare(list.spacing, 8);
        }
    }
}
