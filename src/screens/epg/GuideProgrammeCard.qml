import QtQuick
import Korvu
import "GuideText.js" as GuideText

// One programme of the guide day: the channel's logo, the time line with the
// programme's state, title, description, the progress while live, and its
// length. It reacts to a tap only when live or replayable.
Rectangle {
    id: card
    // A programme as the shell hands it out: title, description, startMs,
    // endMs, onAir, ended, replayable, fraction.
    property var programme: ({})
    property string logoSource
    property bool highlighted: false
    property bool live: false
    signal tapped()

    readonly property bool replayable: programme.replayable === true
    readonly property bool ended: programme.ended === true
    readonly property int minutes: Math.floor(((programme.endMs || 0) - (programme.startMs || 0)) / 60000)
    readonly property string suffix: live ? "  •  LIVE"
                                          : ended && replayable ? "  •  ARCHIVIO"
                                          : ended ? "  •  TERMINATO" : ""
    readonly property string timeLine: GuideText.formatGuideClock(programme.startMs)
                                       + " - " + GuideText.formatGuideClock(programme.endMs) + suffix
    readonly property bool reacts: live || replayable
    readonly property string description: (programme.description || "").trim()

    implicitHeight: Math.max(logo.height, texts.implicitHeight, pill.height) + 28
    radius: 12
    color: live ? Qt.rgba(0.27, 0.78, 0.95, 0.12) : Theme.surface
    border.width: highlighted || live ? 1.5 : 1
    border.color: highlighted || live ? Qt.rgba(0.27, 0.78, 0.95, 0.85) : Theme.outline

    GuideChannelLogo {
        id: logo
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        large: true
        source: card.logoSource
    }
    Column {
        id: texts
        anchors.left: logo.right
        anchors.leftMargin: 12
        anchors.right: pill.left
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        Text {
            objectName: "programmeTime"
            width: parent.width
            text: card.timeLine
            color: card.live || card.replayable ? Theme.accent : Theme.mutedText
            font.pixelSize: 12
            font.weight: Font.ExtraBold
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Text {
            objectName: "programmeTitle"
            width: parent.width
            text: (card.programme.title || "").trim()
            color: Theme.text
            font.pixelSize: 16
            font.weight: Font.Black
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        Text {
            objectName: "programmeDescription"
            width: parent.width
            visible: card.description !== ""
            text: card.description
            color: Theme.mutedText
            font.pixelSize: 13
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        Item {
            objectName: "programmeProgress"
            visible: card.live && card.programme.onAir === true
            width: parent.width
            height: 12
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 4
                radius: 2
                color: Theme.outline
                Rectangle {
                    width: parent.width * Math.max(0, Math.min(1, card.programme.fraction || 0))
                    height: parent.height
                    radius: 2
                    color: Theme.accent
                }
            }
        }
    }
    Rectangle {
        id: pill
        objectName: "minutesPill"
        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        width: minutesText.implicitWidth + 16
        height: minutesText.implicitHeight + 8
        radius: height / 2
        color: Theme.fieldFill
        border.width: 1
        border.color: Theme.outline
        Text {
            id: minutesText
            objectName: "minutesText"
            anchors.centerIn: parent
            text: card.minutes + " min"
            color: Theme.mutedText
            font.pixelSize: 11
            font.weight: Font.ExtraBold
        }
    }

    TapHandler {
        enabled: card.reacts
        onTapped: card.tapped()
    }
    HoverHandler {
        enabled: card.reacts
        cursorShape: Qt.PointingHandCursor
    }
}
