import QtQuick
import Korvu

// A centred icon above a centred text.
Column {
    id: empty
    property string text
    property string icon: "inbox"
    spacing: 12
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        text: empty.icon
        font.family: Theme.iconFont
        font.pixelSize: 48
        color: Theme.mutedText
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        text: empty.text
        color: Theme.mutedText
        font.pixelSize: 15
        horizontalAlignment: Text.AlignHCenter
    }
}
