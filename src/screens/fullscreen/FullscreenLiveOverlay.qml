import QtQuick
import QtQuick.Controls.Basic
import Korvu

// The band over a fullscreen live channel on the television: the channel's
// programmes around now as chips, the one on air focused and kept in view.
// The remote moves the shell's selected programme; that chip is focused only
// while nothing is on air.
Rectangle {
    id: band
    objectName: "fullscreenLiveOverlay"
    // The channel as the shell hands it out ({} or null for none).
    property var channel: null
    // The ordered programmes around now (the shell's liveProgrammes).
    property var programmes: []
    property bool loading: false
    property int selectedIndex: 0
    signal programmeChosen(int index)

    readonly property bool hasChannel: !!channel && channel.streamId !== undefined
    readonly property var ordered: hasChannel ? programmes : []
    readonly property int liveIndex: ordered.findIndex(programme => programme.onAir === true)
    // The chip to focus and keep in view: the live one, else the selection.
    readonly property int focusIndex: liveIndex >= 0 ? liveIndex
                                                     : Math.max(0, Math.min(ordered.length - 1, selectedIndex))
    // The index last brought into view; -1 forgets it.
    property int scrolledIndex: -1
    // Scrolling starts once the band is complete.
    property bool ready: false

    implicitHeight: content.height + 26
    radius: 22
    color: Qt.rgba(0, 0, 0, 0.78)
    border.width: 1
    border.color: Theme.outline

    // Soft shadow under the band.
    Rectangle {
        z: -1
        anchors.fill: parent
        anchors.topMargin: 12
        anchors.bottomMargin: -12
        radius: parent.radius
        color: Qt.rgba(0, 0, 0, 0.34)
    }

    Item {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        anchors.topMargin: 12
        height: band.loading ? 3 : (band.ordered.length === 0 ? notice.implicitHeight + 24 : 106)

        ProgressBar {
            objectName: "guideLoadingBar"
            visible: band.loading
            anchors.left: parent.left
            anchors.right: parent.right
            height: 3
            indeterminate: true
        }
        Text {
            id: notice
            objectName: "noGuideText"
            visible: !band.loading && band.ordered.length === 0
            anchors.verticalCenter: parent.verticalCenter
            text: "Guida non disponibile per questo canale."
            color: Theme.mutedText
            font.pixelSize: 14
            font.bold: true
        }
        ListView {
            id: strip
            objectName: "programmeStrip"
            visible: !band.loading && band.ordered.length > 0
            anchors.fill: parent
            orientation: ListView.Horizontal
            spacing: 10
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: band.ordered
            delegate: FullscreenEpgChip {
                required property var modelData
                required property int index
                programme: modelData
                focused: index === band.focusIndex
                onPlayRequested: band.programmeChosen(index)
            }
            NumberAnimation on contentX {
                id: slide
                running: false
                duration: 280
                easing.type: Easing.OutCubic
            }
        }
    }

    // Centres the focused chip, retrying over the next frames until the list
    // has been laid out (at most eleven tries).
    function scrollToFocus() {
        if (!ready)
            return;
        scrolledIndex = -1;
        scrollToFocusAttempt(0);
    }
    function scrollToFocusAttempt(attempt) {
        if (attempt >= 11 || ordered.length === 0)
            return;
        const target = focusIndex;
        if (target === scrolledIndex && attempt > 0)
            return;
        if (strip.width <= 0 || strip.count !== ordered.length) {
            Qt.callLater(() => band.scrollToFocusAttempt(attempt + 1));
            return;
        }
        scrolledIndex = target;
        const extent = Math.max(0, strip.contentWidth - strip.width);
        slide.to = Math.max(0, Math.min(extent, target * 240 - (strip.width - 230) / 2));
        slide.restart();
    }

    onProgrammesChanged: scrollToFocus()
    onSelectedIndexChanged: scrollToFocus()
    onLoadingChanged: scrollToFocus()
    onChannelChanged: scrollToFocus()
    Component.onCompleted: {
        ready = true;
        scrollToFocus();
    }
}
