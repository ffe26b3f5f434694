import QtQuick
import Korvu

// A square picture from the network; without an address, or when it fails to
// load, a round badge with the fallback icon.
Item {
    id: logo
    property string source
    property string fallbackIcon: "live_tv"
    property real size: 48
    readonly property bool showsBadge: source === "" || image.status === Image.Error

    implicitWidth: size
    implicitHeight: size

    Image {
        id: image
        anchors.fill: parent
        visible: !logo.showsBadge
        source: logo.source
        sourceSize.width: logo.size * 2
        sourceSize.height: logo.size * 2
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        smooth: true
    }
    Rectangle {
        objectName: "logoBadge"
        anchors.fill: parent
        visible: logo.showsBadge
        radius: width / 2
        color: Qt.rgba(0.27, 0.78, 0.95, 0.12)
        Text {
            anchors.centerIn: parent
            text: logo.fallbackIcon
            font.family: Theme.iconFont
            font.pixelSize: logo.size * 0.55
            color: Theme.accent
        }
    }
}
