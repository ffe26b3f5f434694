import QtQuick
import Korvu

// A movie or series found by the search: its picture as a small logo, the
// title, an optional grey subtitle and a chevron; a click opens it.
Rectangle {
    id: tile
    property string title
    property string image
    property string subtitle
    signal activated()

    implicitHeight: 72
    radius: 14
    color: Theme.fieldFill

    Logo {
        id: logo
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        source: tile.image
        fallbackIcon: "movie"
        size: 48
    }
    Column {
        anchors.left: logo.right
        anchors.leftMargin: 14
        anchors.right: chevron.left
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        Text {
            objectName: "tileTitle"
            width: parent.width
            text: tile.title
            color: Theme.text
            font.pixelSize: 15
            font.bold: true
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Text {
            objectName: "tileSubtitle"
            visible: tile.subtitle !== ""
            width: parent.width
            text: tile.subtitle
            color: Theme.mutedText
            font.pixelSize: 13
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
    Text {
        id: chevron
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        text: "chevron_right"
        font.family: Theme.iconFont
        font.pixelSize: 24
        color: Theme.mutedText
    }
    TapHandler {
        onTapped: tile.activated()
    }
}
