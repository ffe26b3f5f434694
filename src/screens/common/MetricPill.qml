import QtQuick
import Korvu

// A value in bold accent type above a small grey label.
Rectangle {
    id: pill
    property string label
    property string value
    property bool compact: false
    implicitWidth: Math.max(valueText.implicitWidth, labelText.implicitWidth) + (compact ? 20 : 32)
    implicitHeight: column.implicitHeight + (compact ? 12 : 20)
    radius: 14
    color: Theme.background
    border.width: 1
    border.color: Theme.outline

    Column {
        id: column
        anchors.centerIn: parent
        spacing: 2
        Text {
            id: valueText
            anchors.horizontalCenter: parent.horizontalCenter
            text: pill.value
            color: Theme.accent
            font.pixelSize: pill.compact ? 16 : 22
            font.bold: true
        }
        Text {
            id: labelText
            anchors.horizontalCenter: parent.horizontalCenter
            text: pill.label
            color: Theme.mutedText
            font.pixelSize: pill.compact ? 10 : 12
            font.bold: true
        }
    }
}
