import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Korvu

// One saved profile: name, address and user, and its actions. Its roles come
// from the profile list as the delegate's required properties; the list that
// hosts it must not declare them again, which would hide these.
Rectangle {
    id: tile
    required property string profileId
    required property string displayName
    required property string subtitle
    required property bool active
    property bool selected: false
    property bool tv: KorvuNativeShell.tvShell

    objectName: "profileTile_" + profileId
    implicitHeight: 64
    radius: 14
    color: active || selected ? Theme.raised : Theme.background
    border.width: selected ? 2 : 1
    border.color: selected ? Theme.accent : (active ? Qt.rgba(0.27, 0.78, 0.95, 0.55) : Theme.outline)

    // The style's own button is light grey: on the dark tile its disabled
    // "Attiva" would be grey on grey. The active list's mark reads in accent.
    component TileButton: Button {
        id: button
        leftPadding: 14
        rightPadding: 14
        contentItem: Text {
            objectName: "buttonText"
            text: button.text
            color: button.enabled ? Theme.text : Theme.accent
            font.pixelSize: 14
            font.bold: !button.enabled
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            implicitHeight: 36
            radius: 10
            color: button.down ? Theme.outline : "transparent"
            border.width: button.visualFocus ? 2 : (button.enabled ? 1 : 0)
            border.color: button.visualFocus ? Theme.accent : Theme.outline
        }
    }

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
                objectName: "profileName"
                width: parent.width
                text: tile.displayName
                color: Theme.text
                font.bold: true
                font.pixelSize: 15
                elide: Text.ElideRight
            }
            Text {
                objectName: "profileSubtitle"
                width: parent.width
                text: tile.subtitle
                color: Theme.mutedText
                font.pixelSize: 13
                elide: Text.ElideRight
            }
        }
        TileButton {
            objectName: "useButton"
            text: tile.active ? "Attiva" : "Usa"
            enabled: !tile.active
            onClicked: KorvuNativeShell.selectProfile(tile.profileId)
        }
        TileButton {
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
