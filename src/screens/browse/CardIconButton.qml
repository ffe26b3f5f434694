import QtQuick
import QtQuick.Controls.Basic
import Korvu

// A compact icon button of a poster card; `tooltip` names it on hover. It
// never takes keyboard focus, so keys stay with the shell.
Rectangle {
    id: button
    property string icon
    property string tooltip
    property bool active: false
    signal clicked()

    implicitWidth: 32
    implicitHeight: 32
    radius: 10
    color: mouse.containsMouse ? Theme.raised : "transparent"
    border.width: 1
    border.color: Theme.outline

    Text {
        anchors.centerIn: parent
        text: button.icon
        font.family: Theme.iconFont
        font.pixelSize: 18
        color: button.active ? Theme.accent : Theme.mutedText
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        onClicked: button.clicked()
    }
    ToolTip.visible: mouse.containsMouse
    ToolTip.text: tooltip
    ToolTip.delay: 500
}
