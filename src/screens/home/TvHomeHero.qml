import QtQuick
import QtQuick.Window
import Korvu
import "../detail/DetailText.js" as DetailText

// The continue-watching band of the television home: the target's picture
// on the right 62 % of the screen, fading into the background, and at the
// bottom left the eyebrow, the title, the progress and the action button.
// `target` is the shell's map ({} for none, which hides the band).
Item {
    id: hero
    property var target: ({})
    signal actionTriggered()

    readonly property bool hasTarget: target !== undefined && target !== null && target.title !== undefined
    readonly property var progress: hasTarget ? target.progress : undefined
    readonly property bool hasProgress: !!progress && progress.fraction > 0

    visible: hasTarget
    implicitHeight: hasTarget ? Math.max(230, Math.min(310, Window.height * 0.34)) : 0

    BackdropImage {
        id: picture
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: hero.width * 0.62
        source: hero.hasTarget ? hero.target.image : ""
    }
    Rectangle {
        anchors.fill: picture
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0.0; color: Theme.background }
            GradientStop { position: 0.45; color: "transparent" }
        }
    }
    Rectangle {
        anchors.fill: picture
        gradient: Gradient {
            GradientStop { position: 0.55; color: "transparent" }
            GradientStop { position: 1.0; color: Theme.background }
        }
    }

    Column {
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.leftMargin: 32
        anchors.bottomMargin: 20
        width: Math.min(520, hero.width - 64)
        spacing: 8

        Text {
            objectName: "heroEyebrow"
            text: hero.hasTarget ? hero.target.eyebrow : ""
            color: Theme.accent
            font.pixelSize: 11
            font.bold: true
            font.letterSpacing: 2
        }
        Text {
            objectName: "heroTitle"
            width: parent.width
            text: hero.hasTarget ? hero.target.title : ""
            color: Theme.text
            font.pixelSize: 26
            font.weight: Font.Black
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        WatchProgressBar {
            objectName: "heroProgress"
            visible: hero.hasProgress
            width: Math.min(parent.width, 320)
            fraction: hero.hasProgress ? hero.progress.fraction : 0
            seen: hero.hasProgress && hero.progress.seen === true
        }
        Text {
            objectName: "heroWatched"
            visible: hero.hasProgress
            text: DetailText.watchedText(hero.progress)
            color: Theme.mutedText
            font.pixelSize: 12
        }
        Rectangle {
            objectName: "heroAction"
            width: actionRow.implicitWidth + 28
            height: 36
            radius: 10
            color: Theme.accent
            Row {
                id: actionRow
                anchors.centerIn: parent
                spacing: 6
                Text {
                    objectName: "heroActionIcon"
                    anchors.verticalCenter: parent.verticalCenter
                    text: hero.hasTarget && hero.target.resumable ? "play_circle" : "play_arrow"
                    font.family: Theme.iconFont
                    font.pixelSize: 20
                    color: Theme.background
                }
                Text {
                    objectName: "heroActionLabel"
                    anchors.verticalCenter: parent.verticalCenter
                    text: hero.hasTarget ? hero.target.actionLabel : ""
                    color: Theme.background
                    font.pixelSize: 14
                    font.bold: true
                }
            }
            TapHandler {
                onTapped: hero.actionTriggered()
            }
        }
    }
}
