import QtQuick
import Korvu

// The episodes under a "Stagione N" heading per season, in one scrolling
// list. The episodes come in season order (the shell's); `selectedIndex`
// counts tiles from the top, -1 for none.
ListView {
    id: list
    objectName: "seasonList"
    property var episodes: []
    property int selectedIndex: -1
    signal episodeChosen(var episode)

    // One row per episode; the first of a season also carries the heading.
    model: episodes.map((episode, index) => ({
        episode: episode,
        tileIndex: index,
        heading: index === 0 || episodes[index - 1].displaySeason !== episode.displaySeason
    }))
    clip: true
    spacing: 4
    // A series has a few dozen episodes: keep them all made, so a selected
    // tile far down exists to be scrolled to.
    cacheBuffer: 4000
    boundsBehavior: Flickable.StopAtBounds

    delegate: Column {
        id: row
        required property var modelData
        width: ListView.view.width
        spacing: 4

        Text {
            objectName: "seasonHeading"
            visible: row.modelData.heading
            topPadding: row.modelData.tileIndex === 0 ? 0 : 12
            bottomPadding: 4
            text: "Stagione " + row.modelData.episode.displaySeason
            color: Theme.text
            font.pixelSize: 14
            font.weight: Font.ExtraBold
        }
        EpisodeTile {
            objectName: "episodeTile"
            width: parent.width
            episode: row.modelData.episode
            selected: row.modelData.tileIndex === list.selectedIndex
            onPlayRequested: list.episodeChosen(row.modelData.episode)
        }
    }
}
