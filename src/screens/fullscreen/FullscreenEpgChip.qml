import QtQuick
import Korvu

// One programme of the fullscreen live band: "LIVE" or "REC" and the times,
// the title and the description. Live chips are tinted; the focused one has a
// bright border. It reacts to a tap only when live or replayable.
Rectangle {
    id: chip
    // A programme as the shell hands it out: title, description, timeRange,
    // onAir, replayable.
    property var programme: ({})
    property bool focused: false
    signal playRequested()

    readonly property bool live: programme.onAir === true
    readonly property bool replayable: programme.replayable === true
    readonly property bool playable: live || replayable
    readonly property string description: (programme.description || "").trim()

    width: 230
    height: 106
    radius: 16
    color: live ? Qt.rgba(0.27, 0.78, 0.95, 0.22) : Theme.surface
    border.width: focused ? 2.5 : 1
    border.color: focused ? "#F4F8FB" : (playable ? Qt.rgba(0.27, 0.78, 0.95, 0.72) : Theme.outline)

    MouseArea {
        anchors.fill: parent
        enabled: chip.playable
        onClicked: chip.playRequested()
    }

    Column {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 4
        Text {
            objectName: "chipTimes"
            width: parent.width
            text: [chip.live ? "LIVE" : (chip.replayable ? "REC" : ""), chip.programme.timeRange || ""]
                  .filter(part => part !== "").join("  ")
            color: chip.playable ? Theme.accent : Theme.mutedText
            font.pixelSize: 11
            font.weight: Font.Black
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Text {
            objectName: "chipTitle"
            width: parent.width
            text: (chip.programme.title || "").trim()
            color: Theme.text
            font.pixelSize: 14
            font.weight: Font.Black
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        Text {
            width: parent.width
            visible: chip.description !== ""
            text: chip.description
            color: Theme.mutedText
            font.pixelSize: 12
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
}
