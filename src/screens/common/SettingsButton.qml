import QtQuick
import QtQuick.Controls.Basic
import Korvu

// The settings button at the foot of the sidebar, named after the active list.
Button {
    id: button
    objectName: "settingsButton"
    required property var shell
    readonly property bool current: button.shell.section === Sections.settings

    text: !button.shell.hasActiveProfile ? "Impostazioni"
        : (button.shell.activeProfileTitle !== "" ? button.shell.activeProfileTitle : "Lista attiva")
    implicitHeight: 48
    focusPolicy: Qt.NoFocus
    onClicked: button.shell.changeSection(Sections.settings)

    contentItem: Row {
        spacing: 10
        leftPadding: 4
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: "settings"
            font.family: Theme.iconFont
            font.pixelSize: 22
            color: button.current || button.highlighted ? Theme.accent : Theme.mutedText
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: button.availableWidth - 40
            text: button.text
            color: Theme.text
            font.pixelSize: 14
            font.bold: true
            elide: Text.ElideRight
        }
    }
    background: Rectangle {
        radius: 12
        color: button.current ? Theme.raised : Theme.background
        border.width: button.highlighted || button.visualFocus ? 2 : 1
        border.color: button.highlighted || button.visualFocus ? Theme.accent : Theme.outline
    }
}
