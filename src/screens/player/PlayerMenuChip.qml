import QtQuick
import Korvu

// The face of a player menu: a pill with an icon and a short label.
Rectangle {
    id: chip
    property string iconName
    property string label

    implicitWidth: row.implicitWidth + 24
    implicitHeight: 32
    radius: height / 2
    color: Qt.rgba(1, 1, 1, 0.08)
    border.width: 1
    border.color: Qt.rgba(1, 1, 1, 0.16)

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: chip.iconName
            font.family: Theme.iconFont
            font.pixelSize: 18
            color: Theme.text
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: chip.label
            font.pixelSize: 12
            font.weight: Font.ExtraBold
            color: Theme.text
        }
    }
}
