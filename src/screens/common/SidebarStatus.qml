import QtQuick
import Korvu

// The one-line status of background work, with a spinner while busy.
Rectangle {
    id: status
    property string text
    property bool busy: false

    implicitHeight: Math.max(48, label.implicitHeight + 20)
    radius: 12
    color: Theme.background
    border.width: 1
    border.color: Theme.outline

    Spinner {
        id: spinner
        objectName: "statusSpinner"
        visible: status.busy
        running: status.busy
        width: 22
        height: 22
        anchors.left: parent.left
        anchors.leftMargin: 10
        anchors.verticalCenter: parent.verticalCenter
    }
    Text {
        id: label
        objectName: "statusText"
        anchors.left: status.busy ? spinner.right : parent.left
        anchors.leftMargin: 10
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        text: status.text
        color: Theme.text
        font.pixelSize: 13
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
    }
}
