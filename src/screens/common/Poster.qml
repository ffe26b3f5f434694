import QtQuick
import Korvu

// A title's picture from the network filling its box; without an address, or
// when it fails to load, a placeholder with a movie icon.
Rectangle {
    id: poster
    property string source
    property real radiusSize: 0
    readonly property bool showsPlaceholder: source === "" || image.status !== Image.Ready

    radius: radiusSize
    color: Theme.raised
    clip: true

    Text {
        anchors.centerIn: parent
        visible: poster.showsPlaceholder
        text: "movie"
        font.family: Theme.iconFont
        font.pixelSize: Math.min(poster.width, poster.height) * 0.3
        color: Theme.mutedText
    }
    Image {
        id: image
        anchors.fill: parent
        source: poster.source
        sourceSize.width: poster.width
        sourceSize.height: poster.height
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        visible: status === Image.Ready
    }
}
