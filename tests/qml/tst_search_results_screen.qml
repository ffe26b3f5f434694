import QtQuick
import QtTest
import Korvu

Item {
    id: root
    width: 1140
    height: 900

    Component {
        id: screenComponent
        Item {
            property alias shell: fakeShell
            property alias screen: searchScreen
            anchors.fill: parent
            SearchResultsScreen {
                id: searchScreen
                anchors.fill: parent
                shell: fakeShell
            }
            FakeBrowseShell {
                id: fakeShell
                searchQuery: "rai"
            }
        }
    }

    TestCase {
        name: "SearchResultsScreen"
        when: windowShown

        function makeScreen(shellProperties, channels, movies, series) {
            const holder = createTemporaryObject(screenComponent, root);
            verify(holder);
            Object.assign(holder.shell, shellProperties || {});
            holder.shell.fill(holder.shell.liveList, channels, 10);
            holder.shell.fill(holder.shell.movieList, movies, 100);
            holder.shell.fill(holder.shell.seriesList, series, 400, { year: "2020" });
            return holder.screen;
        }
        function child(item, name) {
            const found = findChild(item, name);
            verify(found, name);
            return found;
        }
        function tiles(section) {
            const column = child(section, "sectionTiles");
            const found = [];
            for (let i = 0; i < column.children.length; ++i) {
                if (column.children[i].objectName !== "")
                    found.push(column.children[i]);
            }
            return found;
        }

        function test_countLineAndCut() {
            const screen = makeScreen({}, 0, 40, 0);
            compare(screen.title, "Cerca");
            compare(screen.eyebrow, "40 risultati per \"rai\"");
            compare(tiles(child(screen, "movieResults")).length, 18);
            verify(!child(child(screen, "movieResults"), "sectionEmpty").visible);
        }

        function test_nothingFound() {
            const screen = makeScreen({ searchQuery: "zzz" }, 0, 0, 0);
            verify(screen.eyebrow.startsWith("0 risultati per"));
            const empties = ["liveResults", "movieResults", "seriesResults"].map(
                name => child(child(screen, name), "sectionEmpty"));
            compare(empties.map(text => text.visible), [true, true, true]);
            compare(empties.map(text => text.text), ["Nessun canale trovato.", "Nessun film trovato.",
                                                     "Nessuna serie trovata."]);
        }

        function test_movieSubtitle_data() {
            return [
                { tag: "extension in capitals", extension: "mkv", subtitle: "MKV" },
                { tag: "no extension, no subtitle line", extension: "", subtitle: null },
            ];
        }
        function test_movieSubtitle(data) {
            const screen = makeScreen({}, 0, 1, 0);
            screen.shell.movieList.setProperty(0, "containerExtension", data.extension);
            const subtitle = child(child(screen, "searchMovie_100"), "tileSubtitle");
            compare(subtitle.visible, data.subtitle !== null);
            if (data.subtitle !== null)
                compare(subtitle.text, data.subtitle);
        }

        function test_choosingResults() {
            const screen = makeScreen({}, 2, 1, 1);
            compare(screen.eyebrow, "4 risultati per \"rai\"");
            compare(child(child(screen, "searchSeries_400"), "tileSubtitle").text, "2020");
            waitForRendering(screen);
            mouseClick(child(screen, "searchChannel_11"));
            mouseClick(child(screen, "searchMovie_100"));
            mouseClick(child(screen, "searchSeries_400"));
            compare(screen.shell.calls, ["section " + Sections.live, "play 11", "open movie 100",
                                         "section " + Sections.series, "open series 400"]);
        }

        function test_televisionStrips() {
            const screen = makeScreen({ tvShell: true }, 1, 30, 0);
            verify(screen.bare);
            compare(child(screen, "tvCountLine").text, "31 risultati per \"rai\"");
            compare(child(child(screen, "tvMovieResults"), "stripRow").count, 30, "the whole list, not 18");
            compare(child(child(screen, "tvLiveResults"), "stripRow").count, 1);
            verify(!child(child(screen, "tvSeriesResults"), "stripRow").visible);
            compare(child(child(screen, "tvSeriesResults"), "emptyText").text, "Nessuna serie trovata.");
        }
    }
}
