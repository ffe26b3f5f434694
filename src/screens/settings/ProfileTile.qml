import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Korvu

// One saved profile: name, address and user, and its actions.
Rectangle {
    id: tile
    property string profileId
    property string displayName
    property string subtitle
    property bool active: false
    property bool selected: false
    property bool tv: KorvuNativeShell.tvShell

    objectName: "profileTile_" + profileId
    implicitHeight: 64
    radius: 14
    color: active || selected ? Theme.raised : Theme.background
    border.width: selected ? 2 : 1
    border.color: selected ? Theme.accent : (active ? Qt.rgba(0.27, 0.78, 0.95, 0.55) : Theme.outline)

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 14
        anchors.rightMargin: 8
        spacing: 12

        Text {
            text: tile.active ? "check_circle" : "playlist_play"
            font.family: Theme.iconFont
            font.pixelSize: 24
            color: tile.active || tile.selected ? Theme.accent : Theme.mutedText
        }
        Column {
            Layout.fillWidth: true
            spacing: 2
            Text {
                width: parent.width
                text: tile.displayName
                color: Theme.text
                font.bold: true
                font.pixelSize: 15
                elide: Text.ElideRight
            }
            Text {
                width: parent.width
                text: tile.subtitle
                color: Theme.mutedText
                font.pixelSize: 13
                elide: Text.ElideRight
            }
        }
        Button {
            objectName: "useButton"
            text: tile.active ? "Attiva" : "Usa"
            enabled: !tile.active
            onClicked: KorvuNativeShell.selectProfile(tile.profileId)
        }
        Button {
            visible: tile.active && tile.tv
            text: "Ricarica"
            onClicked: KorvuNativeShell.reloadCatalog()
        }
        ToolButton {
            objectName: "deleteButton"
            ToolTip.visible: hovered
            ToolTip.text: "Rimuovi lista"
            contentItem: Text {
                text: "delete_outline"
                font.family: Theme.iconFont
                font.pixelSize: 22
                color: Theme.mutedText
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            background: Item {}
            onClicked: KorvuNativeShell.deleteProfile(tile.profileId)
        }
    }
}
