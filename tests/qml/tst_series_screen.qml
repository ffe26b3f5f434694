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
            property alias screen: seriesScreen
            anchors.fill: parent
            SeriesScreen {
                id: seriesScreen
                anchors.fill: parent
                shell: fakeShell
            }
            FakeBrowseShell {
                id: fakeShell
            }
        }
    }

    TestCase {
        name: "SeriesScreen"
        when: windowShown

        function makeScreen(shellProperties, count) {
            const holder = createTemporaryObject(screenComponent, root);
            verify(holder);
            Object.assign(holder.shell, shellProperties || {});
            holder.shell.fill(holder.shell.seriesList, count === undefined ? 6 : count, 400, { categoryId: "7" });
            return holder.screen;
        }
        function child(item, name) {
            const found = findChild(item, name);
            verify(found, name);
            return found;
        }
        function card(screen, seriesId) {
            tryVerify(() => findChild(screen, "seriesCard_" + seriesId), 2000, "card " + seriesId);
            return findChild(screen, "seriesCard_" + seriesId);
        }

        function test_header() {
            const screen = makeScreen({ seriesCount: 250 }, 40);
            compare(screen.title, "Serie");
            compare(screen.eyebrow, "40 di 250 nel catalogo");
            verify(child(screen, "catalogToolbar").visible);
        }

        function test_cardTexts_data() {
            return [
                { tag: "year and category", year: "2019", rating: "", subtitle: "2019 · Genere 7", pill: "SERIE" },
                { tag: "category alone", year: "", rating: "8", subtitle: "Genere 7", pill: "8" },
            ];
        }
        function test_cardTexts(data) {
            const screen = makeScreen();
            screen.shell.seriesList.setProperty(0, "year", data.year);
            screen.shell.seriesList.setProperty(0, "rating", data.rating);
            const first = card(screen, 400);
            compare(child(first, "cardSubtitle").text, data.subtitle);
            compare(child(first, "ratingPill").text, data.pill);
        }

        function test_buttons_data() {
            return [
                { tag: "desktop", tv: false, download: true, poster: 320 - 72 - 36 - 36 },
                { tag: "television", tv: true, download: false, poster: 320 - 72 - 36 },
            ];
        }
        function test_buttons(data) {
            const screen = makeScreen({ tvShell: data.tv, favoriteSeriesIds: [401] });
            const favorite = card(screen, 401);
            compare(child(favorite, "favoriteButton").icon, "star");
            compare(child(card(screen, 400), "favoriteButton").icon, "star_border");
            compare(child(favorite, "downloadButton").visible, data.download);
            compare(child(favorite, "cardPoster").height, data.poster);
            waitForRendering(favorite);
            mouseClick(child(favorite, "favoriteButton"));
            if (data.download)
                mouseClick(child(favorite, "downloadButton"));
            mouseClick(child(favorite, "cardName"));
            compare(screen.shell.calls, data.download
                    ? ["favorite series 401", "download series 401", "open series 401"]
                    : ["favorite series 401", "open series 401"]);
        }

        function test_resumeBadgeOfTheLastSeries() {
            const screen = makeScreen({ seriesProgress: { "402": { fraction: 0.4, seen: false, canResume: true } } });
            verify(child(card(screen, 402), "resumeBadge").visible);
            verify(!child(card(screen, 400), "resumeBadge").visible);
        }

        function test_filtersCallTheShell() {
            const screen = makeScreen();
            child(screen, "categorySelect").comboBox.activated(1);
            child(screen, "sortSelect").comboBox.activated(2);
            compare(screen.shell.calls, ["series category 7"]);
            compare(screen.shell.seriesSort, "rating");
        }

        function test_noSeries() {
            const screen = makeScreen({}, 0);
            const empty = child(screen, "noSeries");
            verify(empty.visible);
            compare(empty.text, "Nessuna serie da mostrare.");
        }
    }
}
