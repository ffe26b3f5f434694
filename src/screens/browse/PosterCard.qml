import QtQuick
import Korvu

// The poster card of a movie or a series: the picture with its progress,
// resume badge and rating pill, the name, an optional line under it and a
// row of buttons (`buttons`). A click opens the title; the remote's OK
// reaches it through the shell, which owns the selection.
Rectangle {
    id: card
    property string name
    property string image
    property string rating
    // Shown in the pill when the rating is empty ("MOVIE", "SERIE").
    property string kindLabel
    property string subtitle
    property bool showSubtitle: subtitle !== ""
    // {fraction, seen, canResume} or nothing.
    property var progress
    property bool selected: false
    // Height kept free under the picture for the texts and for each button
    // the card carries; the picture takes the rest.
    property real reservedHeight: 72
    default property alias buttons: buttonRow.data
    signal opened()

    readonly property bool canResume: !!progress && progress.canResume === true

    implicitWidth: 190
    // Without a height of its own the picture is 220 high.
    implicitHeight: 220 + reservedHeight
    radius: 16
    color: selected ? Theme.raised : Theme.surface
    border.width: selected ? 2 : 1
    border.color: selected ? Theme.accent : Theme.outline
    TapHandler {
        onTapped: card.opened()
    }

    Poster {
        id: poster
        objectName: "cardPoster"
        x: card.border.width
        y: card.border.width
        width: card.width - 2 * card.border.width
        height: Math.max(120, Math.min(400, card.height - card.reservedHeight))
        source: card.image

        WatchProgressBar {
            objectName: "cardProgress"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 8
            thin: true
            fraction: card.progress ? card.progress.fraction : 0
            seen: !!card.progress && card.progress.seen === true
        }
        Rectangle {
            objectName: "resumeBadge"
            visible: card.canResume
            anchors.left: parent.left
            anchors.bottom: parent.bottom
            anchors.leftMargin: 8
            anchors.bottomMargin: 16
            width: resumeText.implicitWidth + 12
            height: resumeText.implicitHeight + 6
            radius: 6
            color: Qt.rgba(0.27, 0.78, 0.95, 0.92)
            Text {
                id: resumeText
                anchors.centerIn: parent
                text: "RIPRENDI"
                color: Theme.background
                font.pixelSize: 9
                font.weight: Font.Black
                font.letterSpacing: 0.8
            }
        }
        Rectangle {
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 8
            width: pillText.implicitWidth + 16
            height: pillText.implicitHeight + 8
            radius: height / 2
            color: Qt.rgba(0, 0, 0, 0.62)
            Text {
                id: pillText
                objectName: "ratingPill"
                anchors.centerIn: parent
                text: card.rating !== "" ? card.rating : card.kindLabel
                color: Theme.text
                font.pixelSize: 11
                font.bold: true
            }
        }
    }

    Column {
        anchors.top: poster.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 10
        spacing: 4
        Text {
            objectName: "cardName"
            width: parent.width
            text: card.name
            color: Theme.text
            font.pixelSize: 14
            font.bold: true
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        Text {
            objectName: "cardSubtitle"
            visible: card.showSubtitle
            width: parent.width
            text: card.subtitle
            color: Theme.mutedText
            font.pixelSize: 12
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Row {
            id: buttonRow
            spacing: 6
            topPadding: 2
        }
    }
}
