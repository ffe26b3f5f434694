import QtQuick
import Korvu

// A band with a spinner and one line of text, cut with an ellipsis.
Rectangle {
    id: band
    property string text

    implicitHeight: 48
    radius: 12
    color: Theme.surface
    border.width: 1
    border.color: Theme.outline

    Spinner {
        id: spinner
        running: band.visible
        width: 24
        height: 24
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
    }
    Text {
        objectName: "loadingText"
        anchors.left: spinner.right
        anchors.leftMargin: 10
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        text: band.text
        color: Theme.text
        font.pixelSize: 14
        elide: Text.ElideRight
        maximumLineCount: 1
    }
}
