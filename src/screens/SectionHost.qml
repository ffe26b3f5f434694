import QtQuick
import Korvu

// Shows the screen of the shell's current section.
FocusScope {
    id: host
    objectName: "sectionHost"

    readonly property bool tv: KorvuNativeShell.tvShell
    // A search text shows its results in place of the home screen; in the
    // other sections it only filters their lists.
    readonly property bool searching: KorvuNativeShell.searchQuery.trim() !== ""
    // An open title shows its detail screen in place of the browse screen.
    readonly property bool movieOpen: KorvuNativeShell.selectedMovie.id !== undefined
    readonly property bool seriesOpen: KorvuNativeShell.selectedSeries.id !== undefined

    Loader {
        anchors.fill: parent
        sourceComponent: {
            switch (KorvuNativeShell.section) {
            case Sections.home:
                return host.searching ? searchResultsScreen : homeScreen;
            case Sections.live:
                return liveScreen;
            case Sections.movies:
                return host.movieOpen ? movieDetailScreen : host.tv ? tvMoviesScreen : moviesScreen;
            case Sections.series:
                return host.seriesOpen ? seriesDetailScreen : host.tv ? tvSeriesScreen : seriesScreen;
            case Sections.favorites:
                return host.tv ? tvFavoritesScreen : favoritesScreen;
            case Sections.watchLater:
                return watchLaterScreen;
            case Sections.recentlyAdded:
                return recentlyAddedScreen;
            case Sections.settings:
                return settingsScreen;
            default:
                return placeholderScreen;
            }
        }
    }

    Component {
        id: homeScreen
        HomeScreen {
            shell: KorvuNativeShell
        }
    }

    Component {
        id: searchResultsScreen
        SearchResultsScreen {
            shell: KorvuNativeShell
        }
    }

    Component {
        id: liveScreen
        LiveScreen {
            shell: KorvuNativeShell
        }
    }

    Component {
        id: moviesScreen
        MoviesScreen {
            shell: KorvuNativeShell
            title: "Film"
            movies: KorvuNativeShell.movieList
            total: KorvuNativeShell.movieCount
            filtered: true
        }
    }

    Component {
        id: tvMoviesScreen
        TvFeaturedBrowseScreen {
            shell: KorvuNativeShell
            browseEyebrow: "FILM"
            rowTitle: KorvuNativeShell.movieCategoryId !== ""
                      ? KorvuNativeShell.movieCategoryName(KorvuNativeShell.movieCategoryId) : "Catalogo film"
            items: KorvuNativeShell.movieList
            categorized: true
        }
    }

    Component {
        id: movieDetailScreen
        MovieDetailScreen {
            shell: KorvuNativeShell
        }
    }

    Component {
        id: seriesDetailScreen
        SeriesDetailScreen {
            shell: KorvuNativeShell
        }
    }

    Component {
        id: seriesScreen
        SeriesScreen {
            shell: KorvuNativeShell
        }
    }

    Component {
        id: tvSeriesScreen
        TvFeaturedBrowseScreen {
            shell: KorvuNativeShell
            browseEyebrow: "SERIE"
            rowTitle: KorvuNativeShell.seriesCategoryId !== ""
                      ? KorvuNativeShell.seriesCategoryName(KorvuNativeShell.seriesCategoryId) : "Catalogo serie"
            items: KorvuNativeShell.seriesList
            kind: "series"
            categorized: true
        }
    }

    Component {
        id: favoritesScreen
        MoviesScreen {
            shell: KorvuNativeShell
            title: "Preferiti"
            movies: KorvuNativeShell.favoriteMovieList
        }
    }

    Component {
        id: tvFavoritesScreen
        TvFeaturedBrowseScreen {
            shell: KorvuNativeShell
            browseEyebrow: "PREFERITI"
            rowTitle: "I tuoi preferiti"
            items: KorvuNativeShell.favoriteMovieList
        }
    }

    Component {
        id: watchLaterScreen
        MoviesScreen {
            shell: KorvuNativeShell
            title: "Da vedere"
            movies: KorvuNativeShell.watchLaterList
        }
    }

    Component {
        id: recentlyAddedScreen
        MoviesScreen {
            shell: KorvuNativeShell
            title: "Aggiunti di recente"
            movies: KorvuNativeShell.recentlyAddedList
        }
    }

    Component {
        id: settingsScreen
        SettingsScreen {}
    }

    Component {
        id: placeholderScreen
        PageScaffold {
            title: KorvuNativeShell.sectionLabel(KorvuNativeShell.section)
        }
    }
}
