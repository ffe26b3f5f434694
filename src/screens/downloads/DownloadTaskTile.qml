import QtQuick
import QtQuick.Controls.Basic
import Korvu
import "DownloadStatus.js" as DownloadStatus

// One download task: logo, name, status line, progress bar while it runs,
// and "Apri" once the file is complete.
Rectangle {
    id: tile
    property string name
    property string image
    property string status
    property real progress
    property string filePath
    property string error
    signal openRequested

    readonly property bool failed: status === "failed"
    readonly property bool running: status === "downloading"
    readonly property color danger: "#FF6B6B"

    implicitHeight: row.implicitHeight + 28
    radius: 14
    color: Theme.raised
    border.width: 1
    border.color: failed ? danger : Theme.outline

    Row {
        id: row
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.margins: 14
        spacing: 14

        Item {
            width: 48
            height: 48
            anchors.verticalCenter: parent.verticalCenter
            Image {
                id: logo
                anchors.fill: parent
                source: tile.image
                sourceSize.width: 48
                sourceSize.height: 48
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
                visible: logo.status === Image.Ready
            }
            Text {
                anchors.centerIn: parent
                visible: logo.status !== Image.Ready
                text: "movie"
                font.family: Theme.iconFont
                font.pixelSize: 32
                color: Theme.mutedText
            }
        }

        Column {
            width: row.width - 48 - openButton.width - 2 * row.spacing
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
            Text {
                objectName: "taskName"
                width: parent.width
                text: tile.name
                color: Theme.text
                font.weight: Font.Black
                font.pixelSize: 16
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Text {
                objectName: "taskStatus"
                width: parent.width
                text: DownloadStatus.statusLine(tile.status, tile.progress, tile.filePath, tile.error)
                color: tile.failed ? tile.danger : Theme.mutedText
                font.pixelSize: 12
                elide: Text.ElideMiddle
                maximumLineCount: 1
            }
            ProgressBar {
                objectName: "taskProgress"
                visible: tile.running
                width: parent.width
                indeterminate: tile.progress <= 0
                value: Math.max(0, Math.min(1, tile.progress))
            }
        }

        Button {
            id: openButton
            objectName: "openButton"
            anchors.verticalCenter: parent.verticalCenter
            focusPolicy: Qt.NoFocus
            enabled: tile.status === "completed"
            onClicked: tile.openRequested()
            contentItem: Row {
                spacing: 6
                opacity: openButton.enabled ? 1 : 0.4
                Text {
                    text: "folder_open"
                    font.family: Theme.iconFont
                    font.pixelSize: 18
                    color: Theme.accent
                    anchors.verticalCenter: parent.verticalCenter
                }
                Text {
                    text: "Apri"
                    color: Theme.text
                    font.pixelSize: 14
                    font.bold: true
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
            background: Rectangle {
                radius: 10
                color: "transparent"
                border.width: 1
                border.color: openButton.enabled ? Theme.accent : Theme.outline
            }
        }
    }
}
