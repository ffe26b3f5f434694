import QtQuick

// Stands in for the shell on the downloads screen: its inputs as plain values
// and its operations recorded as texts in `calls`.
QtObject {
    property bool tvShell: false
    property bool menuMode: false
    property int selectionIndex: -1
    property ListModel downloads: ListModel {}
    property ListModel watchLaterList: ListModel {}
    property var favoriteIds: []
    readonly property int favoriteMovieCount: favoriteIds.length
    readonly property int watchLaterCount: watchLaterList.count
    property var calls: []

    function isFavoriteMovie(id) { return favoriteIds.includes(id); }
    function isWatchLaterMovie(id) {
        for (let i = 0; i < watchLaterList.count; ++i)
            if (watchLaterList.get(i).itemId === id)
                return true;
        return false;
    }
    function openDownloadedFile(id) { calls.push("openFile " + id); }
    function openMovieById(id) { calls.push("open " + id); }
    function toggleFavoriteMovie(id) { calls.push("favorite " + id); }
    function toggleWatchLaterMovie(id) { calls.push("watchLater " + id); }
    function downloadMovie(id) { calls.push("download " + id); }
}
