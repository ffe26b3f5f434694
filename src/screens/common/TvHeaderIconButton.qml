import QtQuick
import QtQuick.Controls.Basic
import Korvu

// A square icon button of the television top bar: accent icon when
// highlighted, white while it has keyboard focus, grey otherwise.
Item {
    id: button
    property string icon
    property bool highlighted: false
    property string tooltip
    signal activated()

    width: 36
    height: 36
    activeFocusOnTab: false

    Keys.onPressed: event => {
        if (event.key === Qt.Key_Select || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            button.activated();
            event.accepted = true;
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: 10
        color: button.activeFocus ? Qt.rgba(0.27, 0.78, 0.95, 0.12) : "transparent"
    }
    Text {
        anchors.centerIn: parent
        text: button.icon
        font.family: Theme.iconFont
        font.pixelSize: 20
        color: button.highlighted ? Theme.accent : (button.activeFocus ? "white" : Theme.mutedText)
    }
    HoverHandler { id: hover }
    TapHandler { onTapped: button.activated() }
    ToolTip.visible: hover.hovered && button.tooltip !== ""
    ToolTip.text: button.tooltip
    ToolTip.delay: 250
}
