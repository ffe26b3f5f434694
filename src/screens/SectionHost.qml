import QtQuick
import Korvu

// Shows the screen of the shell's current section. A search text that is not
// blank turns the home section into the search results; in every other
// section it only filters that section's lists. An open title shows its
// detail screen in place of the browse screen.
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

    Loader {
        id: screenLoader
        objectName: "screenLoader"
        anchors.fill: parent
        sourceComponent: {
            switch (host.screenName) {
            case "home":
                return homeScreen;
            case "searchResults":
                return searchResultsScreen;
            case "live":
                return liveScreen;
            case "movies":
                return host.tv ? tvMoviesScreen : moviesScreen;
            case "movieDetail":
                return movieDetailScreen;
            case "series":
                return host.tv ? tvSeriesScreen : seriesScreen;
            case "seriesDetail":
                return seriesDetailScreen;
            case "favorites":
                return host.tv ? tvFavoritesScreen : favoritesScreen;
            case "watchLater":
                return watchLaterScreen;
            case "recentlyAdded":
                return recentlyAddedScreen;
            case "epg":
                return epgScreen;
            case "downloads":
                return downloadsScreen;
            default:
                return settingsScreen;
            }
        }
    }

    Component {
        id: homeScreen
        HomeScreen { shell: host.shell }
    }
    Component {
        id: searchResultsScreen
        SearchResultsScreen { shell: host.shell }
    }
    Component {
        id: liveScreen
        LiveScreen { shell: host.shell }
    }
    Component {
        id: moviesScreen
        MoviesScreen {
            shell: host.shell
            title: "Film"
            movies: host.shell.movieList
            total: host.shell.movieCount
            filtered: true
        }
    }
    Component {
        id: tvMoviesScreen
        TvFeaturedBrowseScreen {
            shell: host.shell
            browseEyebrow: "FILM"
            rowTitle: host.shell.movieCategoryId !== ""
                      ? host.shell.movieCategoryName(host.shell.movieCategoryId) : "Catalogo film"
            items: host.shell.movieList
            categorized: true
        }
    }
    Component {
        id: movieDetailScreen
        MovieDetailScreen { shell: host.shell }
    }
    Component {
        id: seriesScreen
        SeriesScreen { shell: host.shell }
    }
    Component {
        id: tvSeriesScreen
        TvFeaturedBrowseScreen {
            shell: host.shell
            browseEyebrow: "SERIE"
            rowTitle: host.shell.seriesCategoryId !== ""
                      ? host.shell.seriesCategoryName(host.shell.seriesCategoryId) : "Catalogo serie"
            items: host.shell.seriesList
            kind: "series"
            categorized: true
        }
    }
    Component {
        id: seriesDetailScreen
        SeriesDetailScreen { shell: host.shell }
    }
    Component {
        id: favoritesScreen
        MoviesScreen {
            shell: host.shell
            title: "Preferiti"
            movies: host.shell.favoriteMovieList
        }
    }
    Component {
        id: tvFavoritesScreen
        TvFeaturedBrowseScreen {
            shell: host.shell
            browseEyebrow: "PREFERITI"
            rowTitle: "I tuoi preferiti"
            items: host.shell.favoriteMovieList
        }
    }
    Component {
        id: watchLaterScreen
        MoviesScreen {
            shell: host.shell
            title: "Da vedere"
            movies: host.shell.watchLaterList
        }
    }
    Component {
        id: recentlyAddedScreen
        MoviesScreen {
            shell: host.shell
            title: "Aggiunti di recente"
            movies: host.shell.recentlyAddedList
        }
    }
    Component {
        id: epgScreen
        EpgScreen { shell: host.shell }
    }

    Component {
        id: downloadsScreen
        DownloadsScreen { shell: host.shell }
    }
    Component {
        id: settingsScreen
        SettingsScreen {}
    }
}
