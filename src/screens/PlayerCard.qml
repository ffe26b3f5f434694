import QtQuick
import QtQuick.Controls.Basic
import Korvu

// The one view of the shell's player: a title bar (not in fullscreen), the
// video area and an overlay of playback controls that shows on pointer
// activity and hides again after a short delay. It keeps no playback state:
// commands go to `player` or out through its signals.
Item {
    id: card
    objectName: "playerCard"

    property string title
    // The shell's video output; the card shows a notice while there is none.
    property var videoOutput: null
    property var player: null
    property real rate: 1.0
    property bool fullscreen: false
    property bool pinControls: false
    // An open is under way: the video area is black with a spinner and
    // "Apertura: " and the title until the first picture or the failure.
    property bool opening: false
    property var trackLabel: track => ""

    signal audioTrackChosen(string trackId)
    signal subtitleTrackChosen(string trackId)
    signal rateChosen(real rate)
    signal fullscreenToggleRequested()
    signal pictureInPictureRequested()
    // Listened to only by the desktop fullscreen frame.
    signal chromeVisibilityRequested(bool visible)

    property bool controlsVisible: false
    readonly property bool pinControlsInFocusMode: fullscreen && pinControls
    readonly property bool controlsShown: controlsVisible || pinControlsInFocusMode
    readonly property Timer hideTimer: Timer {
        onTriggered: {
            if (card.pinControlsInFocusMode)
                return;
            card.controlsVisible = false;
            card.chromeVisibilityRequested(false);
        }
    }

    function revealControls() {
        hideTimer.stop();
        controlsVisible = true;
        chromeVisibilityRequested(true);
        // In fullscreen the picture matters more than the pointer, so the
        // controls stay longer once asked for.
        hideTimer.interval = fullscreen && !pinControlsInFocusMode ? 3000 : 1100;
        hideTimer.start();
    }

    function hideControls() {
        hideTimer.stop();
        if (pinControlsInFocusMode)
            return;
        controlsVisible = false;
        chromeVisibilityRequested(false);
    }

    // A card made for the fullscreen frame starts with its controls hidden;
    // only a card that enters fullscreen shows them.
    property bool created: false
    Component.onCompleted: created = true
    onFullscreenChanged: {
        if (created && fullscreen && !pinControlsInFocusMode)
            revealControls();
    }

    // Beneath everything: clicks that no control takes.
    MouseArea {
        anchors.fill: parent
        onClicked: card.revealControls()
        onDoubleClicked: card.fullscreenToggleRequested()
    }

    Rectangle {
        id: titleBar
        objectName: "titleBar"
        visible: !card.fullscreen
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: visible ? 54 : 0
        radius: 18
        color: Theme.surface
        // Only the top corners are rounded; the video continues below.
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: parent.radius
            color: parent.color
        }
        Text {
            objectName: "titleText"
            anchors.fill: parent
            anchors.leftMargin: 18
            anchors.rightMargin: 18
            verticalAlignment: Text.AlignVCenter
            text: card.title
            color: Theme.text
            font.pixelSize: 18
            font.bold: true
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }

    Rectangle {
        id: videoArea
        objectName: "videoArea"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: titleBar.bottom
        anchors.bottom: parent.bottom
        color: "black"

        // The window's one video surface, moved in while this card is shown.
        VideoSurfaceSlot {
            anchors.fill: parent
            active: card.visible
        }

        // While an open runs the engine may still hold the previous picture.
        Rectangle {
            objectName: "openingCover"
            anchors.fill: parent
            visible: card.opening
            color: "black"
            Column {
                anchors.centerIn: parent
                spacing: 12
                Spinner {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 40
                    height: 40
                    running: card.opening
                }
                Text {
                    objectName: "openingText"
                    width: Math.min(implicitWidth, videoArea.width - 40)
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Apertura: " + card.title
                    color: Theme.text
                    font.pixelSize: 15
                    elide: Text.ElideRight
                }
            }
        }

        Text {
            objectName: "noVideoText"
            anchors.centerIn: parent
            visible: !card.videoOutput
            text: "Player non inizializzato"
            color: Theme.mutedText
            font.pixelSize: 15
        }

        PlayerTimelineControls {
            id: overlay
            objectName: "controlsOverlay"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            opacity: card.controlsShown ? 1 : 0
            // Fully faded out it takes no pointer input.
            visible: card.player !== null && card.player !== undefined && opacity > 0
            Behavior on opacity { NumberAnimation { duration: 160 } }

            player: card.player
            rate: card.rate
            fullscreen: card.fullscreen
            trackLabel: card.trackLabel
            onAudioTrackChosen: trackId => card.audioTrackChosen(trackId)
            onSubtitleTrackChosen: trackId => card.subtitleTrackChosen(trackId)
            onRateChosen: rate => card.rateChosen(rate)
            onFullscreenToggleRequested: card.fullscreenToggleRequested()
            onPictureInPictureRequested: card.pictureInPictureRequested()
        }

        CornerMask {
            visible: !card.fullscreen
            anchors.left: parent.left
            anchors.bottom: parent.bottom
            atBottom: true
        }
        CornerMask {
            visible: !card.fullscreen
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            atRight: true
            atBottom: true
        }
    }

    HoverHandler {
        onHoveredChanged: hovered ? card.revealControls() : card.hideControls()
        // In the fullscreen frame a moving pointer alone does not bring the
        // controls back, unless they are pinned anyway.
        onPointChanged: {
            if (hovered && (!card.fullscreen || card.pinControls))
                card.revealControls();
        }
    }
}
