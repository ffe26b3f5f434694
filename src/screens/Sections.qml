pragma Singleton
import QtQuick

// Indices of the shell's sections, in the order the shell declares them.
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
}
