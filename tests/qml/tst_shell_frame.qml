import QtQuick
import QtTest
import Korvu

Item {
    id: root
    width: 1280
    height: 720

    // The stand-in shell is declared after the frame so that it outlives it.
    Component {
        id: frameComponent
        Item {
            property alias shell: fakeShell
            property alias frame: shellFrame
            anchors.fill: parent
            ShellFrame {
                id: shellFrame
                anchors.fill: parent
                shell: fakeShell
            }
            FakeFrameShell {
                id: fakeShell
            }
        }
    }

    TestCase {
        name: "ShellFrame"
        when: windowShown

        function makeFrame(state) {
            const holder = createTemporaryObject(frameComponent, root);
            for (const key in state)
                holder.shell[key] = state[key];
            waitForRendering(holder.frame);
            return holder;
        }

        function test_sidebarEndsWithDownloadAndSettingsIsTheButton() {
            const holder = makeFrame({});
            const list = findChild(holder.frame, "navList");
            verify(list);
            compare(list.count, 9);
            const labels = [];
            for (let i = 0; i < list.count; ++i)
                labels.push(list.itemAtIndex(i) ? list.itemAtIndex(i).label : "");
            list.positionViewAtEnd();
            tryVerify(() => list.itemAtIndex(list.count - 1), 3000, "the last entry is laid out");
            compare(list.itemAtIndex(list.count - 1).label, "Download");
            verify(labels.indexOf("Impostazioni") < 0);
            verify(findChild(holder.frame, "settingsButton"));
            verify(!findChild(holder.frame, "tvTopNavigation"));
        }

        function test_settingsButtonLabels_data() {
            return [
                { tag: "no profile", hasActiveProfile: false, title: "", label: "Impostazioni" },
                { tag: "blank title", hasActiveProfile: true, title: "", label: "Lista attiva" },
                { tag: "titled", hasActiveProfile: true, title: "Casa", label: "Casa" }
            ];
        }
        function test_settingsButtonLabels(data) {
            const holder = makeFrame({ hasActiveProfile: data.hasActiveProfile, activeProfileTitle: data.title });
            compare(findChild(holder.frame, "settingsButton").text, data.label);
        }

        function test_menuHighlightShowsOnlyInMenuMode() {
            const holder = makeFrame({ section: 0, menuSection: 3 });
            const list = findChild(holder.frame, "navList");
            verify(!list.itemAtIndex(3).highlighted);
            holder.shell.menuMode = true;
            verify(list.itemAtIndex(3).highlighted);
            verify(list.itemAtIndex(0).current && !list.itemAtIndex(0).highlighted);
            const button = findChild(holder.frame, "settingsButton");
            verify(!button.highlighted);
            holder.shell.menuSection = 9;
            verify(button.highlighted);
        }

        function test_sidebarClicksChooseSections() {
            const holder = makeFrame({});
            mouseClick(findChild(holder.frame, "navItem_7"));
            mouseClick(findChild(holder.frame, "settingsButton"));
            compare(holder.shell.calls, ["section 7", "section 9"]);
        }

        function test_searchFieldPieces() {
            const holder = makeFrame({});
            verify(findChild(holder.frame, "searchHint").visible);
            verify(!findChild(holder.frame, "resetSearchButton").visible);
            holder.shell.searchQuery = "   ";
            verify(!findChild(holder.frame, "resetSearchButton").visible);
            holder.shell.searchQuery = "rai";
            waitForRendering(holder.frame);
            verify(findChild(holder.frame, "resetSearchButton").visible);
            verify(!findChild(holder.frame, "searchHint").visible);
            mouseClick(findChild(holder.frame, "resetSearchButton"));
            compare(holder.shell.calls, ["clear"]);
            mouseClick(findChild(holder.frame, "clearSearchButton"));
            compare(holder.shell.calls, ["clear", "clear"]);
        }

        function test_searchResultsOnlyAtHomeWithAQuery_data() {
            return [
                { tag: "home, no query", section: 0, query: "", screen: "home" },
                { tag: "home, blank query", section: 0, query: "   ", screen: "home" },
                { tag: "home, query", section: 0, query: " rai ", screen: "searchResults" },
                { tag: "movies, query", section: 2, query: "rai", screen: "movies" },
                { tag: "movie open", section: 2, query: "", movie: true, screen: "movieDetail" },
                { tag: "series open", section: 3, query: "", series: true, screen: "seriesDetail" },
                { tag: "guide", section: 7, query: "", screen: "epg" },
                { tag: "downloads", section: 8, query: "", screen: "downloads" },
                { tag: "settings", section: 9, query: "", screen: "settings" }
            ];
        }
        function test_searchResultsOnlyAtHomeWithAQuery(data) {
            const holder = makeFrame({ section: data.section, searchQuery: data.query,
                                       hasSelectedMovie: data.movie === true, hasSelectedSeries: data.series === true });
            compare(findChild(holder.frame, "sectionHost").screenName, data.screen);
        }

        // After the window's first frame every screen's file is compiled in
        // the background: each one named must load, the television's too.
        function test_screensAreCompiledAfterTheFirstFrame() {
            const host = findChild(makeFrame({}).frame, "sectionHost");
            tryVerify(() => host.compiledScreens.length > 0, 5000, "compiling began after a frame");
            compare(host.compiledScreens.length, host.screenFiles().length);
            verify(host.screenFiles().indexOf("TvFeaturedBrowseScreen.qml") >= 0);
            for (const component of host.compiledScreens)
                tryVerify(() => component.status === Component.Ready, 10000, component.url + ": " + component.errorString());
        }

        // The first content control to take the focus is never one that keeps
        // the arrows (a text field or a drop-down): a button, or the content
        // area itself when nothing else takes it, so that the arrows still
        // move the shell's selection.
        function test_firstContentControlLeavesTheArrowsToTheShell_data() {
            return [
                { tag: "settings", section: 9, control: true },
                { tag: "movies", section: 2, control: false }
            ];
        }
        function test_firstContentControlLeavesTheArrowsToTheShell(data) {
            const holder = makeFrame({ section: data.section });
            holder.shell.fill(holder.shell.movieList, 8, 100);
            waitForRendering(holder.frame);
            holder.shell.contentFocusRequested();
            const scope = findChild(holder.frame, "contentFocusScope");
            tryVerify(() => scope.activeFocus, 3000, "the content area takes the focus");
            if (data.control)
                tryVerify(() => root.Window.window.activeFocusItem !== scope, 3000, "a control takes the focus");
            const focused = root.Window.window.activeFocusItem;
            verify(holder.frame.isInside(focused, scope));
            compare(focused.popup, undefined, "not a drop-down");
            compare(focused.cursorPosition, undefined, "not a text field");
            holder.shell.keys = [];
            keyClick(Qt.Key_Down);
            compare(holder.shell.keys, [Qt.Key_Down]);
        }

        function test_keysReachTheShell() {
            const holder = makeFrame({});
            holder.frame.forceActiveFocus();
            keyClick(Qt.Key_Down);
            keyClick(Qt.Key_Escape);
            compare(holder.shell.keys, [Qt.Key_Down, Qt.Key_Escape]);
        }

        function test_tvFrameHasFiveEntriesAndItsButtons() {
            const holder = makeFrame({ tvShell: true, section: 0, menuMode: true, menuSection: 2 });
            verify(findChild(holder.frame, "tvTopNavigation"));
            verify(!findChild(holder.frame, "sidebar"));
            const entries = findChild(holder.frame, "tvNavEntries");
            compare(entries.count, 5);
            compare(entries.itemAtIndex(4).label, "Preferiti");
            verify(entries.itemAtIndex(2).highlighted);
            verify(entries.itemAtIndex(0).current && !entries.itemAtIndex(0).highlighted);
            tryCompare(findChild(entries.itemAtIndex(2), "underline"), "width", 22);
            tryCompare(findChild(entries.itemAtIndex(0), "underline"), "width", 22);
            tryCompare(findChild(entries.itemAtIndex(1), "underline"), "width", 0);
            verify(!findChild(holder.frame, "contentFocusScope").enabled);
            holder.shell.menuMode = false;
            verify(findChild(holder.frame, "contentFocusScope").enabled);

            mouseClick(findChild(holder.frame, "tvSearchButton"));
            mouseClick(findChild(holder.frame, "tvSettingsButton"));
            mouseClick(entries.itemAtIndex(3));
            compare(holder.shell.calls, ["search", "section 9", "section 3"]);
            verify(TvUi.isActive(findChild(holder.frame, "screenLoader").item));
        }

        function test_tvSearchFieldReplacesTheButton() {
            const holder = makeFrame({ tvShell: true, searchButtonHighlighted: true });
            verify(findChild(holder.frame, "tvSearchButton").highlighted);
            holder.shell.searchFieldActive = true;
            tryVerify(() => findChild(holder.frame, "tvSearchField") !== null);
            const field = findChild(holder.frame, "tvSearchField");
            compare(field.placeholderText, "Cerca titoli, canali…");
            tryVerify(() => field.activeFocus);
            keyClick(Qt.Key_A);
            compare(holder.shell.searchQuery, "a");
            verify(findChild(holder.frame, "tvSearchClear").visible);
        }

        function test_fullscreenFrameCoversTheFrame() {
            const holder = makeFrame({ playerFocusMode: true });
            const player = findChild(holder.frame, "fullscreenPlayerFrame");
            verify(player);
            compare(player.width, root.width);
            verify(!findChild(holder.frame, "vodToolbarSlot").visible);
            verify(!findChild(holder.frame, "liveOverlaySlot").visible);
            const close = findChild(holder.frame, "closePlayerButton");
            mouseClick(close);
            compare(holder.shell.calls, ["close"]);
            holder.shell.fullscreenChromeVisible = false;
            tryCompare(close, "visible", false);
        }

        function test_fullscreenSlotsHoldTheTelevisionOverlays_data() {
            return [
                { tag: "desktop movie", tvShell: false, live: false, toolbar: false, band: false },
                { tag: "television movie", tvShell: true, live: false, toolbar: true, band: false },
                { tag: "television live", tvShell: true, live: true, toolbar: false, band: true }
            ];
        }
        function test_fullscreenSlotsHoldTheTelevisionOverlays(data) {
            const holder = makeFrame({ playerFocusMode: true, tvShell: data.tvShell, fullscreenLive: data.live,
                                       selectedChannel: { streamId: 7, name: "Rai 1" } });
            const toolbarSlot = findChild(holder.frame, "vodToolbarSlot");
            const bandSlot = findChild(holder.frame, "liveOverlaySlot");
            compare(toolbarSlot.visible, data.toolbar);
            compare(bandSlot.visible, data.band);
            verify(findChild(toolbarSlot, "tvVodToolbar"));
            verify(findChild(bandSlot, "fullscreenLiveOverlay"));
            if (data.toolbar)
                verify(findChild(toolbarSlot, "tvVodToolbar").height > 0);
        }

        function test_pointerOverTheDesktopPlayerShowsTheOverlay() {
            const holder = makeFrame({ playerFocusMode: true, fullscreenChromeVisible: false });
            const player = findChild(holder.frame, "fullscreenPlayerFrame");
            mouseMove(player, player.width / 2, player.height / 2);
            mouseMove(player, player.width / 2 + 20, player.height / 2 + 10);
            tryCompare(holder.shell, "fullscreenChromeVisible", true);
        }
    }
}
