import QtQuick
import Korvu

// An information icon followed by a text, in a bordered box.
Rectangle {
    id: notice
    property string text
    implicitHeight: row.implicitHeight + 24
    radius: 12
    color: "transparent"
    border.width: 1
    border.color: Theme.outline

    Row {
        id: row
        anchors.fill: parent
        anchors.margins: 12
        spacing: 10
        Text { text: "info"; font.family: Theme.iconFont; font.pixelSize: 20; color: Theme.accent }
        Text {
            width: row.width - 30
            text: notice.text
            color: Theme.mutedText
            font.pixelSize: 14
            wrapMode: Text.Wrap
        }
    }
}
