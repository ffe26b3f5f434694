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
            property alias screen: homeScreen
            anchors.fill: parent
            HomeScreen {
                id: homeScreen
                anchors.fill: parent
                shell: fakeShell
            }
            FakeBrowseShell {
                id: fakeShell
            }
        }
    }

    TestCase {
        name: "HomeScreen"
        when: windowShown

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
        function quickActionTitles(screen) {
            const row = child(screen, "homeQuickActions");
            const titles = [];
            for (let i = 0; i < row.count; ++i) {
                row.positionViewAtIndex(i, ListView.Contain);
                titles.push(row.itemAtIndex(i).title);
            }
            return titles;
        }

        function test_hubTiles() {
            const screen = makeScreen({ liveCount: 30, movieCount: 1200, seriesCount: 7, selectionIndex: 1 });
            compare(screen.title, "Korvu IPTV");
            compare(screen.eyebrow, "IN EVIDENZA");
            compare(child(child(screen, "hubLive"), "hubSubtitle").text, "30 canali e cosa va in onda adesso.");
            compare(child(child(screen, "hubMovies"), "hubSubtitle").text, "1200 titoli nel catalogo.");
            compare(child(child(screen, "hubSeries"), "hubSubtitle").text, "7 serie e stagioni complete.");
            verify(child(screen, "hubMovies").selected);
            compare(child(screen, "hubMovies").border.width, 2);
            verify(!child(screen, "hubLive").selected);
            waitForRendering(screen);
            mouseClick(child(screen, "hubSeries"));
            compare(screen.shell.calls, ["section " + Sections.series]);
        }

        function test_hubLayout_data() {
            return [
                { tag: "block from 700", width: 700, block: true },
                { tag: "stack below 700", width: 699, block: false },
            ];
        }
        function test_hubLayout(data) {
            const screen = makeScreen();
            const grid = child(screen, "homeHeroGrid");
            grid.width = data.width;
            compare(grid.block, data.block);
            const live = child(screen, "hubLive");
            const movies = child(screen, "hubMovies");
            const series = child(screen, "hubSeries");
            if (data.block) {
                compare(grid.height, 360);
                verify(movies.x > live.x + live.width - 1, "films beside live");
                compare(series.x, movies.x);
                verify(series.y > movies.y);
            } else {
                compare(movies.x, 0);
                verify(movies.y >= live.y + live.height);
                verify(series.y >= movies.y + movies.height);
            }
        }

        function test_quickActions() {
            const screen = makeScreen({ favoriteMovieCount: 3, watchLaterCount: 5, selectionIndex: 4 });
            compare(quickActionTitles(screen), ["Preferiti", "Da vedere", "Guida TV", "Download", "Impostazioni"]);
            const row = child(screen, "homeQuickActions");
            compare(row.itemAtIndex(0).subtitle, "3 salvati");
            compare(row.itemAtIndex(1).subtitle, "5 titoli");
            verify(row.itemAtIndex(1).selected, "selection 4 is the second chip");
            verify(!row.itemAtIndex(0).selected);
            screen.shell.selectionIndex = 7;
            tryVerify(() => row.itemAtIndex(4).selected);
            waitForRendering(row);
            mouseClick(row.itemAtIndex(4));
            compare(screen.shell.calls, ["section " + Sections.settings]);
        }

        function test_noSelectionInMenuMode() {
            const screen = makeScreen({ menuMode: true, selectionIndex: 0 });
            verify(!child(screen, "hubLive").selected);
        }

        function test_desktopStrips() {
            const screen = makeScreen();
            const texts = [];
            for (const name of ["favoritesStrip", "watchLaterStrip", "newArrivalsStrip"]) {
                const strip = child(screen, name);
                verify(strip.visible, name);
                texts.push(child(strip, "stripTitle").text + ": " + child(strip, "emptyText").text);
            }
            compare(texts, ["Preferiti: Nessun preferito salvato.", "Da vedere: Nessun titolo in Da vedere.",
                            "Aggiunti di recente: Carica una playlist in Impostazioni."]);
            // The television's own parts are not made on the desktop.
            for (const name of ["tvHomeHero", "recentChannelsStrip", "recentMoviesStrip", "recentSeriesStrip"])
                verify(!findChild(screen, name), name);
        }

        function test_stripsShowTheFirstTwelve() {
            const screen = makeScreen();
            screen.shell.fill(screen.shell.recentlyAddedList, 30, 100);
            const row = child(child(screen, "newArrivalsStrip"), "stripRow");
            verify(row.visible);
            compare(row.count, 12);
            // The cards are made between frames, each in a slot of its width:
            // laying the row out makes the slots but no card yet.
            row.forceLayout();
            verify(row.itemAtIndex(0), "the first slot");
            verify(!findChild(row, "stripMovie_100"), "no card made in the same go as the slots");
            tryVerify(() => findChild(row, "stripMovie_100") && findChild(row, "stripMovie_103"));
            for (const id of [100, 103]) {
                const card = findChild(row, "stripMovie_" + id);
                compare(card.width, 190);
                compare(card.parent.width, card.width);
                compare(card.parent.x, (id - 100) * (190 + 14));
            }
            screen.shell.recentlyAddedList.insert(0, { itemId: 99, name: "Nuovo", image: "", rating: "",
                                                       categoryId: "1", containerExtension: "mkv", year: "" });
            compare(row.count, 12);
            tryVerify(() => findChild(row, "stripMovie_99"));
            screen.shell.recentlyAddedList.setProperty(0, "name", "Nuovo titolo");
            compare(findChild(findChild(row, "stripMovie_99"), "cardName").text, "Nuovo titolo");
            const page = child(screen, "homeContent");
            page.contentY = page.contentHeight - page.height;
            const first = findChild(row, "stripMovie_99");
            waitForRendering(first);
            mouseClick(first);
            compare(screen.shell.calls, ["open movie 99"]);
        }

        function test_loadingBand() {
            const screen = makeScreen({ catalogLoading: true, statusMessage: "Caricamento film..." });
            const band = child(screen, "homeLoading");
            verify(band.visible);
            compare(child(band, "loadingText").text, "Caricamento film...");
            screen.shell.catalogLoading = false;
            verify(!band.visible);
        }

        function test_televisionForm() {
            const screen = makeScreen({ tvShell: true });
            verify(screen.bare);
            verify(!child(screen, "homeHeroGrid").visible);
            verify(!child(screen, "homeQuickActions").visible);
            verify(!child(screen, "tvHomeHero").visible, "no target, no hero");
            const titles = [];
            for (const name of ["favoritesStrip", "recentChannelsStrip", "recentMoviesStrip", "recentSeriesStrip",
                                "newArrivalsStrip"]) {
                const strip = child(screen, name);
                verify(strip.visible, name);
                titles.push(child(strip, "stripTitle").text + ": " + child(strip, "emptyText").text);
            }
            compare(titles, ["Preferiti: Nessun preferito salvato.", "Ultimi canali visti: Nessun canale visto di recente.",
                             "Ultimi film visti: Nessun film visto di recente.",
                             "Ultime serie viste: Nessuna serie vista di recente.",
                             "Nuovi arrivi: Carica una playlist in Impostazioni."]);
            verify(!child(screen, "watchLaterStrip").visible);
        }

        function test_televisionStripsOpenTheirItems() {
            const screen = makeScreen({ tvShell: true });
            screen.shell.fill(screen.shell.recentLiveList, 2, 11);
            screen.shell.fill(screen.shell.recentSeriesList, 1, 400);
            tryVerify(() => findChild(screen, "stripChannel_12") && findChild(screen, "stripSeries_400"));
            mouseClick(findChild(screen, "stripChannel_12"));
            mouseClick(findChild(screen, "stripSeries_400"));
            compare(screen.shell.calls, ["section " + Sections.live, "play 12", "section " + Sections.series,
                                         "open series 400"]);
        }

        function test_hero_data() {
            return [
                { tag: "resume at half", target: { label: "Riprendi", resumable: true,
                                                   progress: { fraction: 0.5, seen: false, canResume: true } },
                  watched: "50% visto", icon: "play_circle" },
                { tag: "rounds halves up", target: { label: "Riprendi", resumable: true,
                                                     progress: { fraction: 0.125, seen: false, canResume: true } },
                  watched: "13% visto", icon: "play_circle" },
                { tag: "ten seconds", target: { label: "Riproduci", resumable: false,
                                                progress: { fraction: 10 / 5400, seen: false, canResume: false } },
                  watched: "0% visto", icon: "play_arrow" },
                { tag: "seen", target: { label: "Riproduci", resumable: false,
                                         progress: { fraction: 0.95, seen: true, canResume: false } },
                  watched: "Visto", icon: "play_arrow", full: true },
                { tag: "series without progress", target: { label: "Apri serie", resumable: false, progress: {} },
                  watched: null, icon: "play_arrow" },
            ];
        }
        function test_hero(data) {
            const target = { eyebrow: "CONTINUA A GUARDARE", title: "Il titolo", image: "",
                             actionLabel: data.target.label, resumable: data.target.resumable,
                             progress: data.target.progress };
            const screen = makeScreen({ tvShell: true, tvHomeHero: target });
            const hero = child(screen, "tvHomeHero");
            verify(hero.visible);
            compare(child(hero, "heroEyebrow").text, "CONTINUA A GUARDARE");
            compare(child(hero, "heroTitle").text, "Il titolo");
            compare(child(hero, "heroActionLabel").text, data.target.label);
            compare(child(hero, "heroActionIcon").text, data.icon);
            compare(child(hero, "heroWatched").visible, data.watched !== null);
            compare(child(hero, "heroProgress").visible, data.watched !== null);
            if (data.watched !== null)
                compare(child(hero, "heroWatched").text, data.watched);
            if (data.full)
                compare(child(hero, "watchProgressFill").width, child(hero, "heroProgress").width);
            waitForRendering(hero);
            mouseClick(child(hero, "heroAction"));
            compare(screen.shell.calls, ["hero"]);
        }
    }
}
