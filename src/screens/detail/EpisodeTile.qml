import QtQuick
import Korvu
import "DetailText.js" as DetailText
import "../common/RemoteActivate.js" as RemoteActivate

// One episode: its season/episode badge with the watch ring, title, a line of
// duration, container and progress, and a thin bar while in progress. A tap
// or the remote's OK plays it from where it stopped.
Rectangle {
    id: tile
    // An episode as the shell hands it out (see episodeList).
    property var episode: ({})
    property bool selected: false
    property bool compact: true
    signal playRequested()

    readonly property real fraction: episode.fraction > 0 ? episode.fraction : 0
    readonly property bool seen: episode.seen === true

    implicitHeight: column.implicitHeight + 16
    radius: 12
    color: selected ? Theme.raised : Theme.surface
    border.width: selected ? 2 : 1
    border.color: selected ? Theme.accent : Theme.outline

    Keys.onPressed: event => {
        if (RemoteActivate.isActivation(event)) {
            tile.playRequested();
            event.accepted = true;
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: tile.playRequested()
    }
    EnsureVisibleWhenSelected {
        selected: tile.selected
    }

    Column {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 8
        spacing: 6

        Row {
            width: parent.width
            spacing: 10

            Rectangle {
                id: badge
                objectName: "episodeBadge"
                width: tile.compact ? 36 : 48
                height: width
                radius: width / 2
                color: Theme.raised
                border.width: tile.fraction > 0 ? 2 : 0
                border.color: tile.seen ? Theme.accent : Theme.mutedText
                Text {
                    objectName: "episodeBadgeText"
                    anchors.centerIn: parent
                    text: DetailText.badgeText(tile.episode.season, tile.episode.episodeNum, tile.compact)
                    horizontalAlignment: Text.AlignHCenter
                    color: Theme.text
                    font.pixelSize: tile.compact ? 9 : 12
                    font.bold: true
                    lineHeight: 0.9
                }
                Rectangle {
                    objectName: "seenMark"
                    visible: tile.seen
                    width: 14
                    height: 14
                    radius: 7
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.margins: -2
                    color: Theme.accent
                    Text {
                        anchors.centerIn: parent
                        text: "check"
                        font.family: Theme.iconFont
                        font.pixelSize: 11
                        color: Theme.background
                    }
                }
            }

            Column {
                anchors.verticalCenter: badge.verticalCenter
                width: parent.width - badge.width - parent.spacing
                spacing: 2
                Text {
                    objectName: "episodeTitle"
                    width: parent.width
                    text: tile.episode.title || ""
                    color: Theme.text
                    font.pixelSize: 12
                    font.bold: tile.compact
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                Text {
                    objectName: "episodeSubtitle"
                    width: parent.width
                    text: DetailText.episodeSubtitle(tile.episode)
                    visible: text !== ""
                    color: Theme.mutedText
                    font.pixelSize: 11
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
        }

        WatchProgressBar {
            width: parent.width
            thin: true
            fraction: tile.seen ? 0 : tile.fraction
        }
    }
}
