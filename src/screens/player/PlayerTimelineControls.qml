import QtQuick
import QtQuick.Controls.Basic
import Korvu
import "PlayerText.js" as PlayerText

// The controls overlay: play/pause, ±10 s and the clock, the seek bar, then
// the menus, volume, fullscreen and picture-in-picture. Below 760 px the last
// row wraps in its compact form.
Rectangle {
    id: controls
    property var player: null
    property real rate: 1.0
    property bool fullscreen: false
    property var trackLabel: track => ""
    signal audioTrackChosen(string trackId)
    signal subtitleTrackChosen(string trackId)
    signal rateChosen(real rate)
    signal fullscreenToggleRequested()
    signal pictureInPictureRequested()

    // What the player reports; a missing player or value counts as stopped at zero.
    readonly property bool playing: player ? player.playing === true : false
    readonly property real positionMs: player && player.positionMs > 0 ? player.positionMs : 0
    readonly property real durationMs: player && player.durationMs > 0 ? player.durationMs : 0
    readonly property bool seekable: durationMs >= 1
    readonly property bool compact: width < 760

    function seekBy(deltaMs) {
        player.seek(Math.max(0, Math.min(durationMs, positionMs + deltaMs)));
    }

    color: Qt.rgba(0, 0, 0, 0.74)
    implicitHeight: column.implicitHeight + 16

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 1
        color: Qt.rgba(1, 1, 1, 0.14)
    }

    Column {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 12
        anchors.topMargin: 8
        spacing: 2

        Row {
            spacing: 2
            PlayerIconButton {
                objectName: "playPauseButton"
                iconName: controls.playing ? "pause" : "play_arrow"
                tip: controls.playing ? "Pausa" : "Riproduci"
                enabled: controls.player !== null
                onClicked: controls.playing ? controls.player.pause() : controls.player.play()
            }
            SeekIconButton {
                objectName: "rewindButton"
                iconName: "replay_10"
                label: "-10s"
                enabled: controls.seekable
                onClicked: controls.seekBy(-10000)
            }
            SeekIconButton {
                objectName: "forwardButton"
                iconName: "forward_10"
                label: "+10s"
                enabled: controls.seekable
                onClicked: controls.seekBy(10000)
            }
            Text {
                objectName: "timeText"
                anchors.verticalCenter: parent.verticalCenter
                leftPadding: 8
                text: PlayerText.formatDuration(controls.positionMs) + " / " + PlayerText.formatDuration(controls.durationMs)
                color: Theme.text
                font.pixelSize: 14
                font.bold: true
                maximumLineCount: 1
            }
        }

        PlayerSlider {
            objectName: "seekBar"
            width: column.width
            from: 0
            to: controls.seekable ? controls.durationMs : 1
            value: Math.max(from, Math.min(to, controls.positionMs))
            enabled: controls.seekable
            onMoved: controls.player.seek(Math.round(value))
        }

        // Wide, everything fits on one line; in the compact form the same
        // pieces shrink and wrap.
        Flow {
            objectName: "otherControls"
            width: column.width
            spacing: controls.compact ? 8 : 12
            readonly property bool compact: controls.compact

            CompactTrackControls {
                player: controls.player
                rate: controls.rate
                trackLabel: controls.trackLabel
                compact: controls.compact
                onAudioTrackChosen: trackId => controls.audioTrackChosen(trackId)
                onSubtitleTrackChosen: trackId => controls.subtitleTrackChosen(trackId)
                onRateChosen: rate => controls.rateChosen(rate)
            }
            VolumeControl {
                objectName: "volumeControl"
                player: controls.player
                compact: controls.compact
            }
            PlayerIconButton {
                objectName: "fullscreenButton"
                iconName: controls.fullscreen ? "fullscreen_exit" : "fullscreen"
                tip: controls.fullscreen ? "Esci fullscreen" : "Fullscreen"
                onClicked: controls.fullscreenToggleRequested()
            }
            PlayerIconButton {
                objectName: "pipButton"
                iconName: "picture_in_picture_alt"
                tip: "Picture-in-Picture non disponibile"
                onClicked: controls.pictureInPictureRequested()
            }
        }
    }
}
