import QtQuick

// Stands in for the shell on the detail screens: the selected title as plain
// values and the operations recorded as texts in `calls`.
QtObject {
    property bool tvShell: false
    property bool menuMode: false
    property int selectionIndex: 0
    property var selectedMovie: ({ id: 7, name: "Il Grande Film", poster: "", rating: "7.5", extension: "MKV",
                                   categoryName: "Azione" })
    property var selectedMovieProgress: ({ fraction: 0.4, seen: false, canResume: true })
    property bool selectedMovieFavorite: false
    property string selectedMoviePlot: ""
    property string selectedMovieGenre: "Dramma"
    property var selectedSeries: ({ id: 9, name: "La Serie", cover: "", rating: "8", year: "2021" })
    property string selectedSeriesPlot: "Una storia lunga."
    property string selectedSeriesGenre: " Giallo "
    property var episodeList: []
    property bool episodesLoading: false
    property bool selectedSeriesCanResume: false
    property string nowPlayingTitle: "Scegli qualcosa da guardare."
    property var player: null
    property var videoController: null
    property real playbackRate: 1.0
    property var calls: []

    function playMovieById(id, fromStart) { calls.push("play " + id + (fromStart ? " from start" : " resume")); }
    function closeMovieDetail() { calls.push("back"); }
    function toggleFavoriteMovie(id) { calls.push("favorite " + id); }
    function downloadMovie(id) { calls.push("download " + id); }
    function closeSeriesDetail() { calls.push("back"); }
    function continueSelectedSeries() { calls.push("continue"); }
    function playEpisodeById(id, fromStart) { calls.push("episode " + id + (fromStart ? " from start" : " resume")); }
    function trackLabel(track) { return "#" + track.id; }
}
