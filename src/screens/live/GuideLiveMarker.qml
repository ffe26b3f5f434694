import QtQuick
import QtQuick.Layouts
import Korvu

// "▶  IN ONDA ADESSO" between two thin lines, above the programme on air.
RowLayout {
    spacing: 10
    Rectangle {
        Layout.fillWidth: true
        height: 1
        color: Theme.outline
    }
    Text {
        objectName: "liveMarkerText"
        text: "▶  IN ONDA ADESSO"
        color: Theme.accent
        font.pixelSize: 12
        font.weight: Font.Black
        font.letterSpacing: 0.4
    }
    Rectangle {
        Layout.fillWidth: true
        height: 1
        color: Theme.outline
    }
}
