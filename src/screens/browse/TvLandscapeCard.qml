import QtQuick
import Korvu

// A 16:9 picture, 158 wide, with the title at its bottom over a dark shade;
// a click opens it. The selectable form (the browse thumbnails) draws a white
// border while selected.
Item {
    id: card
    property string title
    property string image
    property bool selected: false
    property real shade: 0.78
    property real cornerRadius: 4
    signal activated()

    implicitWidth: 158
    implicitHeight: 158 * 9 / 16

    BackdropImage {
        anchors.fill: parent
        source: card.image
    }
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: parent.height * 0.6
        gradient: Gradient {
            GradientStop { position: 0.0; color: "transparent" }
            GradientStop { position: 1.0; color: Qt.rgba(0, 0, 0, card.shade) }
        }
    }
    Text {
        objectName: "cardTitle"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 6
        text: card.title
        color: "white"
        font.pixelSize: 11
        font.bold: true
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
    }
    Rectangle {
        objectName: "selectionBorder"
        anchors.fill: parent
        radius: card.cornerRadius
        color: "transparent"
        border.color: "white"
        border.width: card.selected ? 3 : 0
        Behavior on border.width { NumberAnimation { duration: 140 } }
    }
    TapHandler {
        onTapped: card.activated()
    }
}
