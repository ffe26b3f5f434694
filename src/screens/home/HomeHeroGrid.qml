import QtQuick
import Korvu

// The three hub tiles of the home dashboard. From 700 of width they form a
// block 360 high: Live TV on two thirds, Film and Serie stacked in the last
// third; narrower, the three are stacked.
Item {
    id: grid
    property int selection: -1
    property int liveCount: 0
    property int movieCount: 0
    property int seriesCount: 0
    signal liveChosen()
    signal moviesChosen()
    signal seriesChosen()

    readonly property bool block: width >= 700
    readonly property real gap: 16

    implicitHeight: block ? 360 : live.implicitHeight + movies.implicitHeight + series.implicitHeight + 2 * gap

    HubTile {
        id: live
        objectName: "hubLive"
        width: grid.block ? (grid.width - grid.gap) * 2 / 3 : grid.width
        height: grid.block ? grid.height : implicitHeight
        title: "Live TV"
        subtitle: grid.liveCount + " canali e cosa va in onda adesso."
        icon: "live_tv"
        featured: true
        selected: grid.selection === 0
        onActivated: grid.liveChosen()
    }
    HubTile {
        id: movies
        objectName: "hubMovies"
        x: grid.block ? live.width + grid.gap : 0
        y: grid.block ? 0 : live.height + grid.gap
        width: grid.block ? grid.width - x : grid.width
        height: grid.block ? (grid.height - grid.gap) / 2 : implicitHeight
        title: "Film"
        subtitle: grid.movieCount + " titoli nel catalogo."
        icon: "movie"
        selected: grid.selection === 1
        onActivated: grid.moviesChosen()
    }
    HubTile {
        id: series
        objectName: "hubSeries"
        x: movies.x
        y: movies.y + movies.height + grid.gap
        width: movies.width
        height: grid.block ? movies.height : implicitHeight
        title: "Serie"
        subtitle: grid.seriesCount + " serie e stagioni complete."
        icon: "layers"
        selected: grid.selection === 2
        onActivated: grid.seriesChosen()
    }
}
