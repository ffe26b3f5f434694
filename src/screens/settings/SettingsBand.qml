import QtQuick
import Korvu

// A titled panel in the surface colour.
Rectangle {
    id: band
    property string title
    property bool tv: KorvuNativeShell.tvShell
    default property alias body: bodyColumn.data

    implicitHeight: column.implicitHeight + 2 * (tv ? 12 : 20)
    radius: tv ? 12 : 18
    color: Theme.surface
    border.width: 1
    border.color: Theme.outline

    Column {
        id: column
        anchors.fill: parent
        anchors.margins: band.tv ? 12 : 20
        spacing: band.tv ? 8 : 16
        Text {
            text: band.title
            color: Theme.text
            font.pixelSize: band.tv ? 14.5 : 20
            font.weight: Font.Black
        }
        Column {
            id: bodyColumn
            width: parent.width
            spacing: 12
        }
    }
}
