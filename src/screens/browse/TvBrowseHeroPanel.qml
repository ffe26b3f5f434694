import QtQuick
import QtQuick.Controls.Basic
import Korvu

// The large preview of the television browse screen: the title's picture
// across the whole panel, shaded from the left and from the bottom, and at
// its bottom left the eyebrow, the title, the meta line, the plot and, for
// movies, the favourite button.
Item {
    id: panel
    property string eyebrow
    property string title
    property string image
    property string meta
    property string plot
    property bool loading: false
    property bool hasFavoriteButton: false
    property bool favorite: false
    property bool favoriteFocused: false
    signal favoriteToggled()

    function shade(opacity) {
        return Qt.rgba(Theme.background.r, Theme.background.g, Theme.background.b, opacity);
    }

    clip: true

    BackdropImage {
        anchors.fill: parent
        source: panel.image
        alignX: 0.2
        alignY: -0.2
    }
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0.0; color: Theme.background }
            GradientStop { position: 0.34; color: panel.shade(0.94) }
            GradientStop { position: 0.58; color: panel.shade(0.55) }
            GradientStop { position: 0.92; color: "transparent" }
        }
    }
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.28; color: "transparent" }
            GradientStop { position: 0.68; color: panel.shade(0.72) }
            GradientStop { position: 1.0; color: Theme.background }
        }
    }

    Column {
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.leftMargin: 32
        anchors.bottomMargin: 16
        width: Math.min(560, parent.width - 64)
        spacing: 6

        Text {
            text: panel.eyebrow
            color: Theme.mutedText
            font.pixelSize: 11
            font.bold: true
            font.letterSpacing: 2
        }
        Text {
            objectName: "heroTitle"
            width: parent.width
            text: panel.title
            color: Theme.text
            font.pixelSize: 22
            font.weight: Font.Black
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        Text {
            objectName: "heroMeta"
            visible: panel.meta !== ""
            width: parent.width
            text: panel.meta
            color: Theme.mutedText
            font.pixelSize: 13
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Spinner {
            visible: panel.loading
            running: panel.loading
            width: 24
            height: 24
        }
        Text {
            objectName: "heroPlot"
            visible: !panel.loading
            width: parent.width
            text: panel.plot.trim() !== "" ? panel.plot.trim() : "Nessuna descrizione disponibile."
            color: panel.plot.trim() !== "" ? Theme.text : Theme.mutedText
            font.pixelSize: 13
            wrapMode: Text.Wrap
            maximumLineCount: 4
            elide: Text.ElideRight
        }
        Rectangle {
            objectName: "heroFavoriteButton"
            visible: panel.hasFavoriteButton
            width: favoriteRow.implicitWidth + 24
            height: 34
            radius: 10
            color: "transparent"
            border.width: panel.favoriteFocused ? 2 : 1
            border.color: panel.favoriteFocused || panel.favorite ? Theme.accent : Theme.outline
            Row {
                id: favoriteRow
                anchors.centerIn: parent
                spacing: 6
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: panel.favorite ? "star" : "star_border"
                    font.family: Theme.iconFont
                    font.pixelSize: 18
                    color: panel.favorite ? Theme.accent : Theme.text
                }
                Text {
                    objectName: "heroFavoriteLabel"
                    anchors.verticalCenter: parent.verticalCenter
                    text: panel.favorite ? "Nei preferiti" : "Aggiungi ai preferiti"
                    color: Theme.text
                    font.pixelSize: 13
                    font.bold: true
                }
            }
            TapHandler {
                onTapped: panel.favoriteToggled()
            }
        }
    }
}
