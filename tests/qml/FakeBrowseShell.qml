import QtQuick

// Stands in for the shell on the home, browse and search screens: its lists
// as ListModels with the shell's roles, its other inputs as plain values and
// its operations recorded as texts in `calls`.
QtObject {
    property bool tvShell: false
    property bool menuMode: false
    property int selectionIndex: 0
    property int catalogGridColumns: 4
    property bool compactLayout: false
    property bool catalogLoading: false
    property string statusMessage: "Pronto"
    property string searchQuery: ""
    property int liveCount: 0
    property int movieCount: 0
    property int seriesCount: 0
    property int favoriteMovieCount: 0
    property int watchLaterCount: 0
    property ListModel liveList: ListModel {}
    property ListModel movieList: ListModel {}
    property ListModel seriesList: ListModel {}
    property ListModel favoriteMovieList: ListModel {}
    property ListModel watchLaterList: ListModel {}
    property ListModel recentlyAddedList: ListModel {}
    property ListModel recentLiveList: ListModel {}
    property ListModel recentMovieList: ListModel {}
    property ListModel recentSeriesList: ListModel {}
    property var movieCategoryList: ({ ids: ["1", "2"] })
    property var seriesCategoryList: ({ ids: ["7"] })
    property string movieCategoryId: ""
    property string seriesCategoryId: ""
    property string movieSort: "default"
    property string seriesSort: "default"
    property var favoriteMovieIds: []
    property var favoriteSeriesIds: []
    property var watchLaterMovieIds: []
    property var movieProgress: ({})
    property var seriesProgress: ({})
    property var tvHomeHero: ({})
    property string previewPlot: ""
    property bool previewLoading: false
    property bool movieBrowseFavoriteFocused: false
    property var calls: []

    // Categories "1" to "99" are named "Genere N"; others have no entry.
    function categoryName(id) {
        return id === "" ? "Tutte le categorie" : Number(id) < 100 ? "Genere " + id : "Categoria " + id;
    }
    function movieCategoryName(id) { return categoryName(id); }
    function seriesCategoryName(id) { return categoryName(id); }
    function liveCategoryName(id) { return categoryName(id); }
    function catalogSortLabel(mode) {
        return mode === "az" ? "Titolo A-Z" : mode === "rating" ? "Punteggio"
             : mode === "recommended" ? "Consigliati per te" : "Più recenti";
    }
    function movieBrowseMeta(id) { return "meta " + id; }
    function seriesBrowseMeta(id) { return "meta " + id; }
    function setMovieCategory(id) { calls.push("movie category " + id); }
    function setSeriesCategory(id) { calls.push("series category " + id); }
    function openMovieById(id) { calls.push("open movie " + id); }
    function openSeriesById(id) { calls.push("open series " + id); }
    function toggleFavoriteMovie(id) { calls.push("favorite movie " + id); }
    function toggleWatchLaterMovie(id) { calls.push("watch later " + id); }
    function toggleFavoriteSeries(id) { calls.push("favorite series " + id); }
    function downloadMovie(id) { calls.push("download movie " + id); }
    function downloadSeries(id) { calls.push("download series " + id); }
    function changeSection(section) { calls.push("section " + section); }
    function playLive(id) { calls.push("play " + id); }
    function activateTvHomeHero() { calls.push("hero"); }

    // Fills `list` with `count` records whose ids start at `firstId`.
    function fill(list, count, firstId, fields) {
        list.clear();
        for (let i = 0; i < count; ++i)
            list.append(Object.assign({ itemId: firstId + i, name: "Titolo " + (firstId + i), image: "",
                                        rating: "", categoryId: "1", containerExtension: "mkv", year: "" },
                                      fields || {}));
    }
}
