import QtQuick
import Korvu

// A page with an optional eyebrow and a title above its content. `content`
// fills the space under the header.
Item {
    id: page
    property string title
    property string eyebrow
    property bool bare: false
    // The television form: a flat background and a small title.
    property bool tv: KorvuNativeShell.tvShell
    default property alias content: body.data
    readonly property bool narrow: width < 760

    Rectangle {
        anchors.fill: parent
        gradient: null
        color: Theme.background
        CornerGlow {
            // A soft light from the top-left corner, fading out at 30 % of
            // the page's width.
            objectName: "pageGlow"
            visible: !page.tv
            width: page.width * 0.3
            height: width
            color: Qt.rgba(0.27, 0.78, 0.95, 0.09)
        }
    }

    Column {
        id: header
        visible: !page.bare
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: page.narrow ? 20 : 36
        spacing: 4
        Text {
            objectName: "pageEyebrow"
            visible: page.eyebrow !== ""
            text: page.eyebrow.toUpperCase()
            color: Theme.accent
            font.pixelSize: 13
            font.bold: true
            font.letterSpacing: 2.5
        }
        Text {
            objectName: "pageTitle"
            text: page.title
            color: Theme.text
            font.pixelSize: page.tv ? 14.5 : (page.narrow ? 38 : 54)
            font.weight: Font.Black
        }
    }

    Item {
        id: body
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.top: page.bare ? parent.top : header.bottom
        anchors.topMargin: page.bare ? 0 : 18
    }
}
