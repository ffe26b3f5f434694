import QtQuick
import Korvu

// A large entry of the home dashboard: icon and chevron, a heavy title and a
// subtitle. It shrinks below 520 of width; the featured tile is larger.
Rectangle {
    id: tile
    property string title
    property string subtitle
    property string icon
    property bool featured: false
    property bool selected: false
    signal activated()

    readonly property bool compact: width < 520

    implicitHeight: featured ? (compact ? 180 : 220) : (compact ? 128 : 150)
    radius: 22
    color: featured ? Theme.raised : Theme.surface
    border.width: selected ? 2 : 1
    border.color: selected ? Theme.accent : Theme.outline

    Item {
        id: topRow
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 18
        height: iconText.implicitHeight
        Text {
            id: iconText
            text: tile.icon
            font.family: Theme.iconFont
            font.pixelSize: tile.featured ? (tile.compact ? 54 : 74) : (tile.compact ? 34 : 42)
            color: Theme.accent
        }
        Text {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: "chevron_right"
            font.family: Theme.iconFont
            font.pixelSize: 26
            color: Theme.mutedText
        }
    }
    Column {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 18
        spacing: 4
        Text {
            objectName: "hubTitle"
            width: parent.width
            text: tile.title
            color: Theme.text
            font.pixelSize: tile.featured ? (tile.compact ? 42 : 72) : (tile.compact ? 24 : 30)
            font.weight: Font.Black
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Text {
            objectName: "hubSubtitle"
            width: parent.width
            text: tile.subtitle
            color: Theme.mutedText
            font.pixelSize: 14
            wrapMode: Text.Wrap
            maximumLineCount: tile.featured && tile.compact ? 3 : 2
            elide: Text.ElideRight
        }
    }
    TapHandler {
        onTapped: tile.activated()
    }
    EnsureVisibleWhenSelected {
        target: tile
        selected: tile.selected
    }
}
