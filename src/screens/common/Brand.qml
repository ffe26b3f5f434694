import QtQuick
import Korvu

// The application's mark: an icon and "Korvu IPTV", " IPTV" in the accent colour.
Row {
    id: brand
    property bool compact: false
    spacing: compact ? 6 : 10

    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: "live_tv"
        font.family: Theme.iconFont
        font.pixelSize: brand.compact ? 22 : 32
        color: Theme.accent
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        textFormat: Text.StyledText
        text: "Korvu<font color=\"" + Theme.accent + "\"> IPTV</font>"
        color: Theme.text
        font.pixelSize: brand.compact ? 18 : 26
        font.weight: Font.Black
    }
}
