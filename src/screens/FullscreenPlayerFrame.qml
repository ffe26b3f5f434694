import QtQuick
import QtQuick.Controls.Basic
import Korvu

// The player filling the screen, on black. Over it, inside the safe area:
// the television movie toolbar or live overlay (slots below) and the close
// button. Every overlay fades over 180 ms and ignores the pointer while
// hidden.
Rectangle {
    id: frame
    objectName: "fullscreenPlayerFrame"
    required property var shell
    readonly property bool chromeVisible: shell.fullscreenChromeVisible !== false

    color: "black"

    PlayerCard {
        id: playerCard
        anchors.fill: parent
        fullscreen: true
        title: frame.shell.nowPlayingTitle || ""
        videoOutput: frame.shell.videoController || null
        player: frame.shell.player || null
        opening: frame.shell.mediaOpening === true
        rate: frame.shell.playbackRate
        trackLabel: track => frame.shell.trackLabel(track)
        onAudioTrackChosen: id => frame.shell.selectAudioTrack(id)
        onSubtitleTrackChosen: id => frame.shell.selectSubtitleTrack(id)
        onRateChosen: rate => frame.shell.setRate(rate)
        onFullscreenToggleRequested: frame.shell.togglePlayerFocusMode()
        onPictureInPictureRequested: frame.shell.showPictureInPictureUnavailable()
        // On television the toolbar below carries the controls, always shown.
        pinControls: frame.shell.tvShell === true
        onChromeVisibilityRequested: visible => {
            if (!frame.shell.tvShell)
                frame.shell.setFullscreenChromeVisible(visible);
        }
    }

    // Moving the pointer over the desktop player brings the overlay back. The
    // scene also sends hover updates to a pointer at rest (when what lies
    // under it changes), which must not keep the overlay up.
    HoverHandler {
        property point lastPosition: Qt.point(-1, -1)
        onPointChanged: {
            const moved = point.position !== lastPosition;
            lastPosition = point.position;
            if (moved && hovered && !frame.shell.tvShell)
                frame.shell.setFullscreenChromeVisible(true);
        }
    }

    // The television movie toolbar, 24 from the sides and the bottom.
    Item {
        id: vodToolbarSlot
        objectName: "vodToolbarSlot"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 24
        height: childrenRect.height
        visible: frame.shell.tvShell && !frame.shell.fullscreenLive

        ShellTvVodToolbar {
            shell: frame.shell
            width: parent.width
        }
    }

    // The television live overlay, 32 from the sides and the bottom.
    Item {
        id: liveOverlaySlot
        objectName: "liveOverlaySlot"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 32
        height: childrenRect.height
        visible: frame.shell.tvShell && frame.shell.fullscreenLive
        opacity: frame.chromeVisible ? 1 : 0
        enabled: frame.chromeVisible
        Behavior on opacity { NumberAnimation { duration: 180 } }

        ShellLiveOverlay {
            shell: frame.shell
            width: parent.width
        }
    }

    RoundButton {
        id: closeButton
        objectName: "closePlayerButton"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 20
        width: 44
        height: 44
        focusPolicy: Qt.NoFocus
        opacity: frame.chromeVisible ? 1 : 0
        visible: opacity > 0
        enabled: frame.chromeVisible
        Behavior on opacity { NumberAnimation { duration: 180 } }
        ToolTip.visible: hovered
        ToolTip.text: "Chiudi player"
        ToolTip.delay: 250
        contentItem: Text {
            text: "close"
            font.family: Theme.iconFont
            font.pixelSize: 22
            color: "white"
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            radius: width / 2
            color: Qt.rgba(0, 0, 0, 0.72)
        }
        onClicked: frame.shell.closePlayer()
    }
}
