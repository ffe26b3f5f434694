import QtQuick
import Korvu

// A channel's logo in a small (44 × 30) or large (72 × 48) box; without an
// address, or when the picture fails, the live-TV icon in grey.
Rectangle {
    id: logo
    property string source
    property bool large: false
    readonly property string address: source.trim()
    readonly property bool showsIcon: address === "" || image.status === Image.Error

    implicitWidth: large ? 72 : 44
    implicitHeight: large ? 48 : 30
    radius: large ? 8 : 6
    color: Theme.fieldFill

    Image {
        id: image
        anchors.fill: parent
        anchors.margins: 3
        visible: !logo.showsIcon
        source: logo.address
        sourceSize.width: width * 2
        sourceSize.height: height * 2
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        smooth: true
    }
    Text {
        objectName: "logoFallback"
        anchors.centerIn: parent
        visible: logo.showsIcon
        text: "live_tv"
        font.family: Theme.iconFont
        font.pixelSize: logo.large ? 22 : 16
        color: Theme.mutedText
    }
}
