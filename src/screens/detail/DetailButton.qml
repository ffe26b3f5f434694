import QtQuick
import QtQuick.Controls.Basic
import Korvu

// A button of the detail screens: an icon and a label, filled for the main
// action. In the television look it is larger and carries the remote's
// selection: white when the main action is selected, accent otherwise.
Button {
    id: button
    property string iconName
    property bool filled: false
    property bool tvLook: false
    property bool selected: false
    property bool primary: false
    property color iconColor: filled ? Theme.background : Theme.text

    focusPolicy: Qt.NoFocus
    leftPadding: tvLook ? 20 : 16
    rightPadding: tvLook ? 20 : 16
    topPadding: tvLook ? 12 : 10
    bottomPadding: tvLook ? 12 : 10

    contentItem: Row {
        spacing: 8
        Text {
            anchors.verticalCenter: parent.verticalCenter
            visible: button.iconName !== ""
            text: button.iconName
            font.family: Theme.iconFont
            font.pixelSize: button.tvLook ? 22 : 20
            color: button.iconColor
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: button.text
            font.pixelSize: button.tvLook ? 16 : 14
            font.bold: true
            color: button.filled ? Theme.background : Theme.text
        }
    }
    background: Rectangle {
        objectName: "buttonFrame"
        radius: 12
        color: button.filled ? (button.down ? Qt.darker(Theme.accent, 1.2) : Theme.accent)
                             : (button.down || button.hovered ? Theme.raised : Theme.surface)
        border.width: button.selected ? 2 : (button.filled ? 0 : 1)
        border.color: button.selected ? (button.primary ? "white" : Theme.accent) : Theme.outline
    }
}
