pragma Singleton
import QtQuick

// Indices of the shell's sections, in the order the shell declares them, and
// the two menu lists: the television top bar's and the desktop's.
QtObject {
    readonly property int home: 0
    readonly property int live: 1
    readonly property int movies: 2
    readonly property int series: 3
    readonly property int favorites: 4
    readonly property int watchLater: 5
    readonly property int recentlyAdded: 6
    readonly property int epg: 7
    readonly property int downloads: 8
    readonly property int settings: 9
    readonly property var tvMenu: [home, live, movies, series, favorites]
    readonly property var allMenu: [home, live, movies, series, favorites, watchLater, recentlyAdded, epg, downloads,
        settings]
}
