import QtQuick
import QtQuick.Controls.Basic
import Korvu

// A flat round button showing one icon, with a tooltip.
ToolButton {
    id: button
    property string iconName
    property string tip
    property int iconSize: 22

    implicitWidth: iconSize + 16
    implicitHeight: iconSize + 16
    focusPolicy: Qt.TabFocus
    ToolTip.visible: hovered && tip !== ""
    ToolTip.text: tip
    ToolTip.delay: 400

    contentItem: Text {
        text: button.iconName
        font.family: Theme.iconFont
        font.pixelSize: button.iconSize
        color: button.enabled ? Theme.text : Qt.rgba(1, 1, 1, 0.3)
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        radius: width / 2
        color: button.down ? Qt.rgba(1, 1, 1, 0.16) : (button.hovered || button.visualFocus ? Qt.rgba(1, 1, 1, 0.08) : "transparent")
        border.width: button.visualFocus ? 1 : 0
        border.color: Theme.accent
    }
}
