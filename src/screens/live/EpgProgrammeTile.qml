import QtQuick
import QtQuick.Controls.Basic
import Korvu

// One programme of the channel guide: tag and times, title, description and,
// while on air, its progress. It reacts to a tap only when `playable`.
Rectangle {
    id: tile
    // A programme as the shell hands it out: title, description, timeRange,
    // onAir, replayable, fraction.
    property var programme: ({})
    property bool marked: false
    property bool playable: false
    signal chosen()

    readonly property bool onAir: programme.onAir === true
    readonly property string tag: onAir ? "LIVE" : (programme.replayable === true ? "REC" : "")

    implicitHeight: Math.max(100, content.implicitHeight + 28)
    radius: 14
    color: marked ? Qt.rgba(0.27, 0.78, 0.95, 0.12) : Theme.surface
    border.width: marked ? 1.5 : 1
    border.color: marked ? Qt.rgba(0.27, 0.78, 0.95, 0.85) : Theme.outline

    Column {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 6

        Row {
            spacing: 8
            Text {
                objectName: "programmeTag"
                visible: tile.tag !== ""
                anchors.verticalCenter: parent.verticalCenter
                text: tile.tag
                color: Theme.accent
                font.pixelSize: 11
                font.weight: Font.Black
            }
            Text {
                objectName: "programmeTime"
                anchors.verticalCenter: parent.verticalCenter
                text: tile.programme.timeRange || ""
                color: Theme.accent
                font.pixelSize: 12
            }
        }
        Text {
            objectName: "programmeTitle"
            width: parent.width
            text: tile.programme.title || ""
            color: Theme.text
            font.pixelSize: 15
            font.weight: Font.Bold
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Text {
            objectName: "programmeDescription"
            width: parent.width
            visible: text !== ""
            text: tile.programme.description || ""
            color: Theme.mutedText
            font.pixelSize: 13
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Rectangle {
            objectName: "programmeProgress"
            visible: tile.onAir
            width: parent.width
            height: 4
            radius: 2
            color: Theme.outline
            Rectangle {
                width: parent.width * Math.max(0, Math.min(1, tile.programme.fraction || 0))
                height: parent.height
                radius: 2
                color: Theme.accent
            }
        }
    }

    TapHandler {
        enabled: tile.playable
        onTapped: tile.chosen()
    }
    HoverHandler {
        enabled: tile.playable
        cursorShape: Qt.PointingHandCursor
    }
}
