import QtQuick
import Korvu

// Shows the screen of the shell's current section. A search text that is not
// blank turns the home section into the search results; in every other
// section it only filters that section's lists. An open title shows its
// detail screen in place of the browse screen.
//
// The screens are named by file, not used as types: the engine then loads
// only the screens that are shown. Naming all of them here made it load and
// link every screen's types before the window's first frame.
Item {
    id: host
    objectName: "sectionHost"
    required property var shell

    readonly property bool tv: shell.tvShell
    readonly property bool showsSearchResults: shell.section === Sections.home && shell.searchQuery.trim() !== ""
    readonly property string screenName: {
        switch (shell.section) {
        case Sections.home:
            return showsSearchResults ? "searchResults" : "home";
        case Sections.movies:
            return shell.hasSelectedMovie ? "movieDetail" : "movies";
        case Sections.series:
            return shell.hasSelectedSeries ? "seriesDetail" : "series";
        case Sections.live:
            return "live";
        case Sections.favorites:
            return "favorites";
        case Sections.watchLater:
            return "watchLater";
        case Sections.recentlyAdded:
            return "recentlyAdded";
        case Sections.epg:
            return "epg";
        case Sections.downloads:
            return "downloads";
        default:
            return "settings";
        }
    }
    // Which screen shows the section: the television has its own browse
    // screens for the films, the series and the favourites.
    readonly property string screenKind: tv && (screenName === "movies" || screenName === "series"
                                                || screenName === "favorites") ? "tv-" + screenName : screenName
    onScreenKindChanged: showScreen()
    Component.onCompleted: showScreen()

    function showScreen() {
        const [file, properties] = screenFor(screenKind);
        screenLoader.setSource(file, properties);
    }
    // What makes each kind of screen: its file and what it is made with.
    readonly property var screens: {
        const shell = host.shell;
        return {
            "home": () => ["HomeScreen.qml", { shell }],
            "searchResults": () => ["SearchResultsScreen.qml", { shell }],
            "live": () => ["LiveScreen.qml", { shell }],
            "movies": () => ["MoviesScreen.qml", { shell, title: "Film", movies: Qt.binding(() => shell.movieList),
                           total: Qt.binding(() => shell.movieCount), filtered: true }],
            "tv-movies": () => ["TvFeaturedBrowseScreen.qml", { shell, browseEyebrow: "FILM",
                           rowTitle: Qt.binding(() => shell.movieCategoryId !== ""
                                                    ? shell.movieCategoryName(shell.movieCategoryId) : "Catalogo film"),
                           items: Qt.binding(() => shell.movieList), categorized: true }],
            "movieDetail": () => ["MovieDetailScreen.qml", { shell }],
            "series": () => ["SeriesScreen.qml", { shell }],
            "tv-series": () => ["TvFeaturedBrowseScreen.qml", { shell, browseEyebrow: "SERIE",
                           rowTitle: Qt.binding(() => shell.seriesCategoryId !== ""
                                                    ? shell.seriesCategoryName(shell.seriesCategoryId)
                                                    : "Catalogo serie"),
                           items: Qt.binding(() => shell.seriesList), kind: "series", categorized: true }],
            "seriesDetail": () => ["SeriesDetailScreen.qml", { shell }],
            "favorites": () => ["MoviesScreen.qml", { shell, title: "Preferiti",
                           movies: Qt.binding(() => shell.favoriteMovieList) }],
            "tv-favorites": () => ["TvFeaturedBrowseScreen.qml", { shell, browseEyebrow: "PREFERITI",
                           rowTitle: "I tuoi preferiti", items: Qt.binding(() => shell.favoriteMovieList) }],
            "watchLater": () => ["MoviesScreen.qml", { shell, title: "Da vedere",
                           movies: Qt.binding(() => shell.watchLaterList) }],
            "recentlyAdded": () => ["MoviesScreen.qml", { shell, title: "Aggiunti di recente",
                           movies: Qt.binding(() => shell.recentlyAddedList) }],
            "epg": () => ["EpgScreen.qml", { shell }],
            "downloads": () => ["DownloadsScreen.qml", { shell }],
            "settings": () => ["SettingsScreen.qml", {}]
        };
    }
    function screenFor(kind) {
        return (screens[kind] || screens.settings)();
    }
    // Every screen's file, once each.
    function screenFiles() {
        return [...new Set(Object.keys(screens).map(kind => screens[kind]()[0]))];
    }

    // Once the window has shown its first frame, the screens' files are
    // compiled off the UI thread, so that the first visit of a section waits
    // only for its screen to be made, not also for its types to load.
    property var compiledScreens: []
    Connections {
        target: host.Window.window
        enabled: host.compiledScreens.length === 0
        function onFrameSwapped() {
            host.compiledScreens = host.screenFiles().map(file => Qt.createComponent(file, Component.Asynchronous));
        }
    }

    Loader {
        id: screenLoader
        objectName: "screenLoader"
        anchors.fill: parent
    }
}
