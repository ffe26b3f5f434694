import QtQuick
import Korvu

// A picture from the network covering its box; `alignX`/`alignY` (-1 left or
// top, 0 centre, 1 right or bottom) say which point of the picture stays at
// the same point of the box. A placeholder when it cannot load.
Item {
    id: backdrop
    property string source
    property real alignX: 0
    property real alignY: 0
    clip: true

    Rectangle {
        anchors.fill: parent
        color: Theme.background
        visible: image.status !== Image.Ready
        Text {
            anchors.centerIn: parent
            text: "movie"
            font.family: Theme.iconFont
            font.pixelSize: 64
            color: Theme.outline
        }
    }
    Image {
        id: image
        source: backdrop.source
        asynchronous: true
        visible: status === Image.Ready
        fillMode: Image.PreserveAspectCrop
        // Scaled to cover the box.
        readonly property real cover: implicitWidth > 0 && implicitHeight > 0
                                      ? Math.max(backdrop.width / implicitWidth, backdrop.height / implicitHeight) : 1
        width: implicitWidth * cover
        height: implicitHeight * cover
        x: (backdrop.width - width) * (backdrop.alignX + 1) / 2
        y: (backdrop.height - height) * (backdrop.alignY + 1) / 2
    }
}
