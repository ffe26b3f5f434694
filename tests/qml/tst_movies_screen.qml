import QtQuick
import QtTest
import Korvu

Item {
    id: root
    width: 1140
    height: 900

    // The stand-in shell is declared after the screen so that it outlives it.
    Component {
        id: screenComponent
        Item {
            property alias shell: fakeShell
            property alias screen: moviesScreen
            anchors.fill: parent
            MoviesScreen {
                id: moviesScreen
                anchors.fill: parent
                shell: fakeShell
                title: "Film"
                movies: fakeShell.movieList
            }
            FakeBrowseShell {
                id: fakeShell
            }
        }
    }

    TestCase {
        name: "MoviesScreen"
        when: windowShown

        function makeScreen(shellProperties, screenProperties, movieCount) {
            const holder = createTemporaryObject(screenComponent, root);
            verify(holder);
            Object.assign(holder.shell, shellProperties || {});
            holder.shell.fill(holder.shell.movieList, movieCount === undefined ? 8 : movieCount, 100);
            Object.assign(holder.screen, screenProperties || { filtered: true, total: 1200 });
            return holder.screen;
        }
        function child(item, name) {
            const found = findChild(item, name);
            verify(found, name);
            return found;
        }
        function card(screen, movieId) {
            tryVerify(() => findChild(screen, "movieCard_" + movieId), 2000, "card " + movieId);
            return findChild(screen, "movieCard_" + movieId);
        }

        function test_eyebrow_data() {
            return [
                { tag: "catalogue", total: 1200, shown: 40, text: "40 di 1200 nel catalogo" },
                { tag: "list without a total", total: -1, shown: 3, text: "3 nel catalogo" },
            ];
        }
        function test_eyebrow(data) {
            const screen = makeScreen({}, { total: data.total }, data.shown);
            compare(screen.eyebrow, data.text);
            compare(child(screen, "pageEyebrow").text, data.text.toUpperCase());
        }

        function test_unknownCategoryShowsAll() {
            const screen = makeScreen({ movieCategoryId: "555" });
            compare(child(screen, "categorySelect").comboBox.displayText, "Tutte le categorie");
            screen.shell.movieCategoryId = "2";
            compare(child(screen, "categorySelect").comboBox.displayText, "Genere 2");
        }

        function test_chipsShowTwelveButTheDropDownAll() {
            const ids = [];
            for (let i = 1; i <= 30; ++i)
                ids.push(String(i));
            const screen = makeScreen({ tvShell: true, movieCategoryList: { ids: ids } });
            const strip = child(screen, "quickCategoryStrip");
            verify(strip.visible);
            compare(strip.count, 13);
            const labels = [];
            for (let i = 0; i < strip.count; ++i) {
                strip.positionViewAtIndex(i, ListView.Contain);
                labels.push(strip.itemAtIndex(i).label);
            }
            compare(labels[0], "Tutte");
            compare(labels[12], "Genere 12");
            compare(child(screen, "categorySelect").comboBox.count, 31, "\"\" and every category");
        }

        function test_chipsOnlyOnTheTelevision() {
            const screen = makeScreen();
            verify(!child(screen, "quickCategoryStrip").visible);
        }

        function test_filtersCallTheShell() {
            const screen = makeScreen();
            child(screen, "categorySelect").comboBox.activated(2);
            compare(screen.shell.calls, ["movie category 2"]);
            const sort = child(screen, "sortSelect");
            compare(sort.comboBox.displayText, "Più recenti");
            sort.comboBox.activated(1);
            compare(screen.shell.movieSort, "az");
            compare(sort.comboBox.displayText, "Titolo A-Z");
        }

        function test_listsHaveNoFilters() {
            const screen = makeScreen({}, { filtered: false, total: -1 });
            verify(!child(screen, "catalogToolbar").visible);
            compare(child(card(screen, 100), "cardSubtitle").visible, false, "no category line");
        }

        function test_ratingPill_data() {
            return [
                { tag: "no rating", rating: "", text: "MOVIE" },
                { tag: "rated", rating: "7.5", text: "7.5" },
            ];
        }
        function test_ratingPill(data) {
            const screen = makeScreen();
            screen.shell.movieList.setProperty(0, "rating", data.rating);
            compare(child(card(screen, 100), "ratingPill").text, data.text);
        }

        function test_progressMarks_data() {
            return [
                { tag: "10 s of 90 min", progress: { fraction: 10 / 5400, seen: false, canResume: false },
                  bar: true, badge: false },
                { tag: "half", progress: { fraction: 0.5, seen: false, canResume: true }, bar: true, badge: true },
                { tag: "85 of 90 min", progress: { fraction: 0.944, seen: true, canResume: false },
                  bar: true, badge: false },
                { tag: "never watched", progress: undefined, bar: false, badge: false },
            ];
        }
        function test_progressMarks(data) {
            const screen = makeScreen({ movieProgress: { "101": data.progress } });
            const marked = card(screen, 101);
            compare(child(marked, "cardProgress").visible, data.bar);
            compare(child(marked, "resumeBadge").visible, data.badge);
            verify(!child(card(screen, 100), "resumeBadge").visible);
        }

        function test_buttons_data() {
            return [
                { tag: "desktop", tv: false, download: true },
                { tag: "television has no download", tv: true, download: false },
            ];
        }
        function test_buttons(data) {
            const screen = makeScreen({ tvShell: data.tv, favoriteMovieIds: [102], watchLaterMovieIds: [103] });
            const favorite = card(screen, 102);
            compare(child(favorite, "favoriteButton").icon, "star");
            compare(child(card(screen, 100), "favoriteButton").icon, "star_border");
            compare(child(card(screen, 103), "watchLaterButton").icon, "bookmark");
            compare(child(favorite, "downloadButton").visible, data.download);
            waitForRendering(favorite);
            mouseClick(child(favorite, "favoriteButton"));
            mouseClick(child(favorite, "watchLaterButton"));
            if (data.download)
                mouseClick(child(favorite, "downloadButton"));
            mouseClick(child(favorite, "cardPoster"));
            const expected = ["favorite movie 102", "watch later 102"];
            if (data.download)
                expected.push("download movie 102");
            expected.push("open movie 102");
            compare(screen.shell.calls, expected);
        }

        function test_pictureMakesRoomForTheButtons_data() {
            return [
                { tag: "desktop, three buttons", tv: false, poster: 332 - 72 - 3 * 36 },
                { tag: "television, two buttons", tv: true, poster: 332 - 72 - 2 * 36 },
            ];
        }
        function test_pictureMakesRoomForTheButtons(data) {
            const screen = makeScreen({ tvShell: data.tv });
            compare(child(card(screen, 100), "cardPoster").height, data.poster);
        }

        function test_gridColumnsAndSelection() {
            const screen = makeScreen({ catalogGridColumns: 4 }, { filtered: true, total: 60 }, 60);
            const grid = child(screen, "posterGrid");
            tryVerify(() => grid.itemAtIndex(0) && grid.itemAtIndex(4), 3000, "the first two rows are laid out");
            const first = grid.itemAtIndex(0);
            const below = grid.itemAtIndex(4);
            compare(below.x, first.x, "a vertical step of four lands on the card below");
            verify(below.y > first.y);
            verify(first.selected);
            verify(first.width <= 210);
            screen.shell.selectionIndex = 57;
            tryVerify(() => grid.itemAtIndex(57) && grid.itemAtIndex(57).selected);
            tryVerify(() => {
                const p = grid.itemAtIndex(57).mapToItem(grid, 0, 0);
                return p.y >= 0 && p.y + grid.itemAtIndex(57).height <= grid.height;
            }, 3000, "the selection is scrolled into view");
            screen.shell.menuMode = true;
            verify(!grid.itemAtIndex(57).selected, "no highlight in menu mode");
        }

        function test_noMovies() {
            const screen = makeScreen({}, { filtered: true, total: 5 }, 0);
            const empty = child(screen, "noMovies");
            verify(empty.visible);
            compare(empty.text, "Nessun titolo da mostrare.");
            verify(!child(screen, "posterGrid").visible);
        }

        // The desktop page is lit from its top-left corner and dark past 30 %
        // of its width; the television page is flat.
        function test_pageLight() {
            const screen = makeScreen({}, { filtered: true, total: 5 }, 0);
            const beyondX = Math.ceil(screen.width * 0.3) + 8;
            waitForRendering(screen);
            let image = grabImage(screen);
            verify(image.pixel(4, 4).b > image.pixel(beyondX, 4).b + 0.02, "lit corner");
            verify(Qt.colorEqual(image.pixel(beyondX, 4), Theme.background), "dark past the light");
            screen.shell.tvShell = true;
            waitForRendering(screen);
            image = grabImage(screen);
            verify(Qt.colorEqual(image.pixel(4, 4), Theme.background), "flat on the television");
        }
    }
}
