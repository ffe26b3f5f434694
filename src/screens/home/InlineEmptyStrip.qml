import QtQuick
import Korvu

// What a home strip shows without items: the text in small grey type
// (plain), or in a bordered box 96 high.
Rectangle {
    id: strip
    property string text
    property bool plain: false

    implicitHeight: plain ? label.implicitHeight : 96
    radius: 14
    color: "transparent"
    border.width: plain ? 0 : 1
    border.color: Theme.outline

    Text {
        id: label
        objectName: "emptyText"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: strip.plain ? 0 : 20
        anchors.verticalCenter: parent.verticalCenter
        text: strip.text
        color: Theme.mutedText
        font.pixelSize: strip.plain ? 12 : 14
        elide: Text.ElideRight
    }
}
