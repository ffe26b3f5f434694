import QtQuick
import QtQuick.Controls.Basic
import Korvu

// The programmes of the selected channel around now. While loading only a
// spinner shows; the programme on air carries the live marker and is
// brought to the middle of the list whenever the list or channel changes.
Item {
    id: guide
    property var programmes: []
    // The live-or-next programme's index when it is on air, else -1.
    property int markedIndex: -1
    property bool loading: false
    property string emptyText
    // The channel the programmes belong to, or null.
    property var channel: null
    signal programmeChosen(int index)

    readonly property bool hasProgrammes: !loading && programmes && programmes.length > 0
    // The index last brought to the middle; -1 makes the next pass centre again.
    property int centredIndex: -1
    readonly property alias listView: list

    function centreOnAirProgramme() {
        if (!hasProgrammes || markedIndex < 0 || markedIndex >= programmes.length)
            return;
        if (markedIndex === centredIndex)
            return;
        centredIndex = markedIndex;
        centring.centre(markedIndex);
    }

    // A new list, another channel or a loading change: centre again once the
    // list has been laid out.
    function scheduleCentring() {
        centredIndex = -1;
        centring.stop();
        Qt.callLater(centreOnAirProgramme);
    }
    onProgrammesChanged: scheduleCentring()
    onLoadingChanged: scheduleCentring()
    onChannelChanged: {
        const id = channel ? channel.streamId : undefined;
        if (id !== lastChannelId) {
            lastChannelId = id;
            scheduleCentring();
        }
    }
    property var lastChannelId
    Component.onCompleted: scheduleCentring()

    ListSlide {
        id: centring
        list: guide.listView
        anchorOf: row => row.tileItem
    }

    Spinner {
        objectName: "guideSpinner"
        anchors.centerIn: parent
        width: 28
        height: 28
        visible: guide.loading
        running: guide.loading
    }

    EmptyState {
        objectName: "guideEmpty"
        anchors.centerIn: parent
        visible: !guide.loading && !guide.hasProgrammes
        text: guide.emptyText
        icon: "calendar_today"
    }

    ListView {
        id: list
        objectName: "programmeList"
        anchors.fill: parent
        visible: guide.hasProgrammes
        clip: true
        spacing: 10
        boundsBehavior: Flickable.StopAtBounds
        model: guide.hasProgrammes ? guide.programmes : []
        delegate: Column {
            id: row
            required property int index
            required property var modelData
            readonly property bool marked: index === guide.markedIndex && modelData.onAir === true
            readonly property alias tileItem: tile
            width: ListView.view.width
            spacing: 8
            GuideLiveMarker {
                objectName: "liveMarker"
                visible: row.marked
                width: parent.width
            }
            EpgProgrammeTile {
                id: tile
                objectName: "programmeTile_" + row.index
                width: parent.width
                programme: row.modelData
                marked: row.marked
                playable: !!guide.channel && (row.modelData.onAir === true || row.modelData.replayable === true)
                onChosen: guide.programmeChosen(row.index)
            }
        }
        ScrollBar.vertical: ScrollBar {}
    }
}
