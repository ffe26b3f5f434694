import QtQuick
import QtQuick.Controls.Basic
import Korvu

// The outlined button that forces a new catalogue download.
Button {
    id: button
    property bool selected: false
    onClicked: KorvuNativeShell.reloadCatalog()
    padding: 12
    contentItem: Row {
        spacing: 8
        Text { text: "refresh"; font.family: Theme.iconFont; font.pixelSize: 20; color: Theme.accent }
        Text { text: button.text; color: Theme.text; font.pixelSize: 14 }
    }
    background: Rectangle {
        radius: 12
        color: "transparent"
        border.width: button.selected || button.visualFocus ? 2 : 1
        border.color: button.selected || button.visualFocus ? Theme.accent : Theme.outline
    }
}
