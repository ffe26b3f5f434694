import QtQuick
import Korvu

// One quick action of the home dashboard, 240 wide: icon, title, subtitle.
Rectangle {
    id: chip
    property string icon
    property string title
    property string subtitle
    property bool selected: false
    signal activated()

    implicitWidth: 240
    radius: 16
    color: Theme.surface
    border.width: selected ? 2 : 1
    border.color: selected ? Theme.accent : Theme.outline

    Row {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 12
        spacing: 12
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: chip.icon
            font.family: Theme.iconFont
            font.pixelSize: 26
            color: Theme.accent
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 50
            spacing: 2
            Text {
                objectName: "chipTitle"
                width: parent.width
                text: chip.title
                color: Theme.text
                font.pixelSize: 15
                font.bold: true
                elide: Text.ElideRight
            }
            Text {
                objectName: "chipSubtitle"
                width: parent.width
                text: chip.subtitle
                color: Theme.mutedText
                font.pixelSize: 12
                elide: Text.ElideRight
            }
        }
    }
    TapHandler {
        onTapped: chip.activated()
    }
}
