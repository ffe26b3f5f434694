import QtQuick
import QtTest
import Korvu

Item {
    id: root
    width: 1280
    height: 720

    Component {
        id: screenComponent
        Item {
            property alias shell: fakeShell
            property alias screen: browseScreen
            anchors.fill: parent
            TvFeaturedBrowseScreen {
                id: browseScreen
                anchors.fill: parent
                shell: fakeShell
                browseEyebrow: "FILM"
                rowTitle: "Catalogo film"
                items: fakeShell.movieList
                categorized: true
            }
            FakeBrowseShell {
                id: fakeShell
                tvShell: true
            }
        }
    }

    TestCase {
        name: "TvFeaturedBrowseScreen"
        when: windowShown

        function makeScreen(shellProperties, count, screenProperties) {
            const holder = createTemporaryObject(screenComponent, root);
            verify(holder);
            Object.assign(holder.shell, shellProperties || {});
            holder.shell.fill(holder.shell.movieList, count === undefined ? 5 : count, 100);
            Object.assign(holder.screen, screenProperties || {});
            return holder.screen;
        }
        function child(item, name) {
            const found = findChild(item, name);
            verify(found, name);
            return found;
        }

        function test_heroFollowsTheSelection_data() {
            return [
                { tag: "first", selection: 0, title: "Titolo 100" },
                { tag: "third", selection: 2, title: "Titolo 102" },
                { tag: "beyond the end shows the last", selection: 9, title: "Titolo 104" },
                { tag: "menu mode shows the first", selection: 3, menuMode: true, title: "Titolo 100" },
            ];
        }
        function test_heroFollowsTheSelection(data) {
            const screen = makeScreen({ selectionIndex: data.selection, menuMode: data.menuMode === true });
            compare(child(screen, "heroTitle").text, data.title);
            compare(child(screen, "heroMeta").text, "meta " + data.title.split(" ")[1]);
        }

        function test_heroFollowsListChanges() {
            const screen = makeScreen({ selectionIndex: 1 });
            screen.shell.movieList.setProperty(1, "name", "Rinominato");
            compare(child(screen, "heroTitle").text, "Rinominato");
            screen.shell.fill(screen.shell.movieList, 3, 700);
            compare(child(screen, "heroTitle").text, "Titolo 701");
        }

        function test_plot_data() {
            return [
                { tag: "plot", plot: "  Una storia.  ", loading: false, text: "Una storia." },
                { tag: "no plot", plot: " ", loading: false, text: "Nessuna descrizione disponibile." },
                { tag: "loading", plot: "", loading: true, text: null },
            ];
        }
        function test_plot(data) {
            const screen = makeScreen({ previewPlot: data.plot, previewLoading: data.loading });
            const plot = child(screen, "heroPlot");
            compare(plot.visible, data.text !== null);
            if (data.text !== null)
                compare(plot.text, data.text);
        }

        function test_favoriteButton_data() {
            return [
                { tag: "not a favourite", favorites: [], focused: false, label: "Aggiungi ai preferiti", border: 1 },
                { tag: "favourite", favorites: [100], focused: false, label: "Nei preferiti", border: 1 },
                { tag: "focused", favorites: [], focused: true, label: "Aggiungi ai preferiti", border: 2 },
            ];
        }
        function test_favoriteButton(data) {
            const screen = makeScreen({ favoriteMovieIds: data.favorites, movieBrowseFavoriteFocused: data.focused });
            const button = child(screen, "heroFavoriteButton");
            compare(child(screen, "heroFavoriteLabel").text, data.label);
            compare(button.border.width, data.border);
            mouseClick(button);
            compare(screen.shell.calls, ["favorite movie 100"]);
        }

        function test_seriesHaveNoFavoriteButton() {
            const screen = makeScreen({}, 3, { kind: "series", items: null });
            screen.shell.fill(screen.shell.seriesList, 2, 400);
            screen.items = screen.shell.seriesList;
            verify(!child(screen, "heroFavoriteButton").visible);
            compare(child(screen, "heroMeta").text, "meta 400");
            const thumbnail = child(screen, "thumbnail_401");
            waitForRendering(thumbnail);
            mouseClick(thumbnail);
            compare(screen.shell.calls, ["open series 401"]);
        }

        function test_thumbnails() {
            const screen = makeScreen({ selectionIndex: 30 }, 40);
            const row = child(screen, "thumbnailRow");
            compare(child(screen, "rowTitle").text, "Catalogo film");
            tryVerify(() => row.itemAtIndex(30) && row.itemAtIndex(30).selected);
            const selected = row.itemAtIndex(30);
            tryCompare(child(selected, "selectionBorder").border, "width", 3);
            const p = selected.mapToItem(row, 0, 0);
            verify(p.x >= 0 && p.x + selected.width <= row.width, "the selection is scrolled into view");
            waitForRendering(selected);
            mouseClick(selected);
            compare(screen.shell.calls, ["open movie 130"]);
        }

        function test_categoryChips_data() {
            return [
                { tag: "movies offer categories", categorized: true, visible: true },
                { tag: "favourites do not", categorized: false, visible: false },
            ];
        }
        function test_categoryChips(data) {
            const screen = makeScreen({ movieCategoryId: "2" }, 5, { categorized: data.categorized });
            const strip = child(screen, "quickCategoryStrip");
            compare(strip.visible, data.visible);
            if (!data.visible)
                return;
            tryVerify(() => strip.itemAtIndex(2));
            verify(strip.itemAtIndex(2).selected);
            verify(!strip.itemAtIndex(0).selected);
            waitForRendering(strip);
            mouseClick(strip.itemAtIndex(0));
            compare(screen.shell.calls, ["movie category "]);
        }

        function test_noTitles() {
            const screen = makeScreen({}, 0);
            const empty = child(screen, "noTitles");
            verify(empty.visible);
            compare(empty.text, "Nessun titolo da mostrare.");
            verify(!child(screen, "browseHero").visible);
        }
    }
}
