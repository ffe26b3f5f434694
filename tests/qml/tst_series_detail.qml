import QtQuick
import QtTest
import Korvu

Item {
    id: root
    width: 1280
    height: 800

    Component {
        id: screenComponent
        Item {
            property alias shell: fakeShell
            property alias screen: detail
            anchors.fill: parent
            SeriesDetailScreen {
                id: detail
                anchors.fill: parent
                shell: fakeShell
            }
            FakeDetailShell {
                id: fakeShell
            }
        }
    }

    TestCase {
        name: "SeriesDetailScreen"
        when: windowShown

        function episode(id, season, number, progress) {
            return Object.assign({ id: id, title: "Episodio " + id, season: season,
                                   displaySeason: Math.max(season, 1), episodeNum: number, duration: "45:00",
                                   extension: "MP4", fraction: 0, seen: false }, progress || {});
        }
        // In season order, as the shell hands them out: seasons 0 and 1 are both "Stagione 1".
        function someEpisodes() {
            return [episode(1, 0, 0), episode(2, 1, 5, { fraction: 0.37 }), episode(3, 1, 6, { fraction: 0.95, seen: true }),
                    episode(4, 2, 1)];
        }
        function manyEpisodes() {
            const list = [];
            for (let i = 1; i <= 30; ++i)
                list.push(episode(100 + i, 1, i));
            return list;
        }
        function makeScreen(shellProperties) {
            const holder = createTemporaryObject(screenComponent, root);
            verify(holder);
            Object.assign(holder.shell, shellProperties || {});
            waitForRendering(holder.screen);
            return holder.screen;
        }
        function child(item, name) {
            const found = findChild(item, name);
            verify(found, name);
            return found;
        }
        function tiles(screen) {
            const list = child(screen, "seasonList");
            tryVerify(() => list.count > 0);
            const result = [];
            for (let i = 0; i < list.count; ++i) {
                const row = list.itemAtIndex(i);
                if (row)
                    result.push(findChild(row, "episodeTile"));
            }
            return result;
        }

        function test_seasonsAndTiles_data() {
            return [{ tag: "desktop", tv: false }, { tag: "television", tv: true }];
        }
        function test_seasonsAndTiles(data) {
            const screen = makeScreen({ tvShell: data.tv, episodeList: someEpisodes() });
            const list = child(screen, "seasonList");
            tryCompare(list, "count", 4);
            const headings = [];
            for (let i = 0; i < list.count; ++i) {
                const heading = findChild(list.itemAtIndex(i), "seasonHeading");
                if (heading.visible)
                    headings.push(heading.text);
            }
            compare(headings, ["Stagione 1", "Stagione 2"]);
            const all = tiles(screen);
            compare(all.map(tile => findChild(tile, "episodeBadgeText").text), ["EP", "S01\nE05", "S01\nE06", "S02\nE01"]);
            compare(all.map(tile => findChild(tile, "episodeSubtitle").text),
                    ["45:00 · MP4", "45:00 · MP4 · 37%", "45:00 · MP4 · Visto", "45:00 · MP4"]);
            // The ring shows watched episodes; the check mark the seen one.
            compare(all.map(tile => findChild(tile, "episodeBadge").border.width), [0, 2, 2, 0]);
            compare(all.map(tile => findChild(tile, "seenMark").visible), [false, false, true, false]);
            // The thin bar only while in progress.
            compare(all.map(tile => findChild(tile, "watchProgressBar").visible), [false, true, false, false]);
            mouseClick(all[1]);
            compare(screen.shell.calls, ["episode 2 resume"]);
        }

        function test_loadingShowsTheEmptyStateAndSpinner_data() {
            return [{ tag: "desktop", tv: false }, { tag: "television", tv: true }];
        }
        function test_loadingShowsTheEmptyStateAndSpinner(data) {
            const screen = makeScreen({ tvShell: data.tv, episodesLoading: true, episodeList: [] });
            verify(child(screen, "noEpisodes").visible);
            verify(child(screen, "episodesSpinner").visible);
            screen.shell.episodesLoading = false;
            screen.shell.episodeList = someEpisodes();
            verify(!child(screen, "noEpisodes").visible);
            verify(!child(screen, "episodesSpinner").visible);
            tryCompare(child(screen, "seasonList"), "count", 4);
        }

        function test_desktopPane() {
            const screen = makeScreen({ episodeList: someEpisodes(), selectedSeriesCanResume: true });
            compare(child(screen, "pageTitle").text, "La Serie");
            compare(child(screen, "plotText").text, "Una storia lunga.");
            verify(child(screen, "playerCard").visible);
            mouseClick(child(screen, "resumeButton"));
            mouseClick(child(screen, "backButton"));
            compare(screen.shell.calls, ["continue", "back"]);
            screen.shell.selectedSeriesCanResume = false;
            verify(!child(screen, "resumeButton").visible);
        }

        function test_televisionSelection() {
            const screen = makeScreen({ tvShell: true, episodeList: manyEpisodes(), selectionIndex: 0 });
            compare(child(screen, "metaLine").text, "Giallo · ★ 8 · 2021 · 30 episodi");
            verify(child(screen, "backButton").selected);
            const list = child(screen, "seasonList");
            tryVerify(() => list.itemAtIndex(0));
            screen.shell.selectionIndex = 1;
            verify(!child(screen, "backButton").selected);
            tryVerify(() => findChild(list.itemAtIndex(0), "episodeTile").selected);
            // A tile far down scrolls itself into view.
            screen.shell.selectionIndex = 28;
            tryVerify(() => list.itemAtIndex(27) && findChild(list.itemAtIndex(27), "episodeTile").selected);
            const tile = findChild(list.itemAtIndex(27), "episodeTile");
            tryVerify(() => {
                const y = tile.mapToItem(list, 0, 0).y;
                return y >= 0 && y + tile.height <= list.height + 0.5;
            }, 2000, "selected tile in view");
        }
    }
}
