import QtQuick
import QtQuick.Controls.Basic
import Korvu

// A thin slider in the player's colours.
Slider {
    id: slider
    focusPolicy: Qt.TabFocus
    implicitHeight: 24
    padding: 4

    background: Rectangle {
        x: slider.leftPadding
        y: slider.topPadding + slider.availableHeight / 2 - height / 2
        width: slider.availableWidth
        height: 4
        radius: 2
        color: Qt.rgba(1, 1, 1, 0.2)
        Rectangle {
            width: slider.visualPosition * parent.width
            height: parent.height
            radius: 2
            color: slider.enabled ? Theme.accent : Qt.rgba(1, 1, 1, 0.3)
        }
    }
    handle: Rectangle {
        x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
        y: slider.topPadding + slider.availableHeight / 2 - height / 2
        width: 14
        height: 14
        radius: 7
        visible: slider.enabled
        color: slider.pressed || slider.visualFocus ? Theme.text : Theme.accent
    }
}
