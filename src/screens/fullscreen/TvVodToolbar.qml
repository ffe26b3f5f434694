import QtQuick
import Korvu

// The remote's toolbar over a fullscreen movie or episode on the television:
// a hint line and six chips (play/pause, -10s, +10s, audio, subtitles,
// exit). The shell's keys move `selectedIndex` (-1 while none is selected).
Rectangle {
    id: toolbar
    objectName: "tvVodToolbar"
    property int selectedIndex: -1
    property bool playing: false
    property string audioLabel: "Auto"
    property string subtitleLabel: "Off"

    readonly property var chips: [
        { icon: playing ? "pause" : "play_arrow", label: playing ? "Pausa" : "Play" },
        { icon: "replay_10", label: "-10s" },
        { icon: "forward_10", label: "+10s" },
        { icon: "audiotrack", label: audioLabel },
        { icon: "subtitles", label: subtitleLabel },
        { icon: "fullscreen_exit", label: "Esci" },
    ]

    implicitHeight: column.implicitHeight + 28
    radius: 18
    color: Qt.rgba(0, 0, 0, 0.82)

    Column {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 14
        spacing: 10

        Text {
            objectName: "toolbarHint"
            width: parent.width
            text: toolbar.selectedIndex < 0 ? "Giù apre toolbar · OK play/pausa · Su/Giu audio/sottotitoli"
                                            : "Toolbar attiva — Sin/Des seleziona, OK attiva, Su esci"
            color: Theme.mutedText
            font.pixelSize: 13
            elide: Text.ElideRight
        }
        ListView {
            id: chipRow
            objectName: "toolbarChips"
            width: parent.width
            height: 48
            orientation: ListView.Horizontal
            spacing: 10
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: toolbar.chips
            delegate: TvToolbarChip {
                required property var modelData
                required property int index
                iconName: modelData.icon
                label: modelData.label
                selected: index === toolbar.selectedIndex
            }
            Connections {
                target: toolbar
                function onSelectedIndexChanged() {
                    if (toolbar.selectedIndex >= 0)
                        chipRow.positionViewAtIndex(toolbar.selectedIndex, ListView.Contain);
                }
            }
        }
    }
}
