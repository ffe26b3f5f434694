import QtQuick
import QtQuick.Controls.Basic
import Korvu

// A watch-later movie on the downloads page: its poster opens it; below, the
// favourite and watch-later toggles and the download button.
Rectangle {
    id: card
    property string name
    property string image
    property bool favorite
    property bool watchLater
    property bool selected
    signal openRequested
    signal favoriteToggled
    signal watchLaterToggled
    signal downloadRequested

    radius: 16
    color: Theme.surface
    border.width: selected ? 2 : 1
    border.color: selected ? Theme.accent : Theme.outline
    clip: true

    Item {
        id: posterArea
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: actions.top
        anchors.margins: 8
        Rectangle {
            anchors.fill: parent
            radius: 12
            color: Theme.raised
            Text {
                anchors.centerIn: parent
                visible: poster.status !== Image.Ready
                text: "movie"
                font.family: Theme.iconFont
                font.pixelSize: 48
                color: Theme.mutedText
            }
        }
        Image {
            id: poster
            anchors.fill: parent
            source: card.image
            sourceSize.width: width
            sourceSize.height: height
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
        }
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: title.implicitHeight + 16
            color: Qt.rgba(0, 0, 0, 0.65)
            Text {
                id: title
                anchors.fill: parent
                anchors.margins: 8
                text: card.name
                color: Theme.text
                font.pixelSize: 14
                font.bold: true
                elide: Text.ElideRight
                maximumLineCount: 2
                wrapMode: Text.Wrap
            }
        }
        TapHandler {
            objectName: "posterTap"
            onTapped: card.openRequested()
        }
    }

    Row {
        id: actions
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottomMargin: 8
        spacing: 6
        Repeater {
            model: [
                { name: "favoriteButton", icon: card.favorite ? "favorite" : "favorite_border", tip: "Preferiti" },
                { name: "watchLaterButton", icon: card.watchLater ? "bookmark" : "bookmark_border", tip: "Da vedere" },
                { name: "downloadButton", icon: "download", tip: "Download" }
            ]
            delegate: ToolButton {
                required property var modelData
                required property int index
                objectName: modelData.name
                focusPolicy: Qt.NoFocus
                width: 40
                height: 36
                ToolTip.visible: hovered
                ToolTip.text: modelData.tip
                contentItem: Text {
                    text: modelData.icon
                    font.family: Theme.iconFont
                    font.pixelSize: 20
                    color: Theme.accent
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                onClicked: [card.favoriteToggled, card.watchLaterToggled, card.downloadRequested][index]()
            }
        }
    }
}
