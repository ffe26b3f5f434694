import QtQuick
import Korvu

// A rounded category chip; the chosen one is outlined and tinted in the
// accent colour.
Rectangle {
    id: chip
    property string label
    property bool selected: false
    signal clicked()

    implicitWidth: text.implicitWidth + 28
    implicitHeight: 34
    radius: height / 2
    color: selected ? Qt.rgba(0.27, 0.78, 0.95, 0.16) : Theme.surface
    border.width: selected ? 1.5 : 1
    border.color: selected ? Theme.accent : Theme.outline

    Text {
        id: text
        anchors.centerIn: parent
        text: chip.label
        color: chip.selected ? Theme.text : Theme.mutedText
        font.pixelSize: 13
        font.bold: true
        maximumLineCount: 1
    }
    TapHandler {
        onTapped: chip.clicked()
    }
}
