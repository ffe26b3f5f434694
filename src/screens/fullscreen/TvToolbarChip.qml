import QtQuick
import Korvu

// One item of the television movie toolbar: an icon and a one-line label;
// the selected one is marked in the accent colour.
Rectangle {
    id: chip
    property string iconName
    property string label
    property bool selected: false

    implicitWidth: row.implicitWidth + 28
    implicitHeight: 48
    radius: 14
    color: selected ? Qt.rgba(0.27, 0.78, 0.95, 0.2) : Theme.surface
    border.width: selected ? 2 : 1
    border.color: selected ? Theme.accent : Theme.outline

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 8
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: chip.iconName
            font.family: Theme.iconFont
            font.pixelSize: 20
            color: chip.selected ? Theme.accent : Theme.mutedText
        }
        Text {
            objectName: "chipLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: chip.label
            color: chip.selected ? Theme.text : Theme.mutedText
            font.pixelSize: 14
            font.bold: chip.selected
            maximumLineCount: 1
            elide: Text.ElideRight
        }
    }
}
