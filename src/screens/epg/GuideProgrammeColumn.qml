import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Window
import Korvu

// The selected channel's programmes of the guide day: a header with the
// channel, the day and the count, then a spinner, a notice with "Riprova", or
// the list of programme cards (delegates only for the rows in view). The
// programme on air is kept in the middle of the list; a programme chosen with
// the remote is kept in view.
Item {
    id: column
    // The selected channel ({streamId, name, streamIcon}) or null.
    property var channel: null
    property var programmes: []
    // The programme on air in `programmes`, -1 when none.
    property int liveIndex: -1
    property int dayOffset: 0
    property string dayLabel
    property int selectedProgrammeIndex: -1
    // A guide load is running (for any channel or the page).
    property bool loading: false
    // Loading for a channel that has no programmes at all yet.
    property bool columnLoading: false
    signal programmeTapped(int index)
    signal reloadRequested()

    readonly property alias listView: list
    readonly property var streamId: channel ? channel.streamId : undefined
    readonly property int count: programmes ? programmes.length : 0
    readonly property int shownLiveIndex: dayOffset === 0 ? liveIndex : -1

    // What to do once the next frame is drawn: centre the programme on air,
    // or show the selected one.
    property bool centrePending: false
    property bool revealPending: false
    property int attempts: 0

    function followAfterFrame(centre) {
        if (centre)
            centrePending = true;
        else
            revealPending = true;
        if (Window.window)
            Window.window.update();
    }
    function scrollToLiveProgramme() {
        if (dayOffset !== 0 || !channel || count === 0 || loading || liveIndex < 0)
            return;
        secondPass.stop();
        centreLiveProgramme(24, true);
    }
    // Tries up to `tries` times, 44 ms apart, until the row can be laid out;
    // then, with `again`, once more 220 ms later, when late layout (a wrapped
    // description, a picture) may have moved it.
    function centreLiveProgramme(tries, again) {
        attempts = tries - 1;
        secondPass.pending = again;
        if (!centring.centre(shownLiveIndex) && attempts > 0)
            retry.restart();
        else if (again)
            secondPass.restart();
    }

    onStreamIdChanged: followAfterFrame(true)
    onDayOffsetChanged: followAfterFrame(true)
    onProgrammesChanged: followAfterFrame(true)
    onLoadingChanged: followAfterFrame(true)
    onSelectedProgrammeIndexChanged: followAfterFrame(false)
    Component.onCompleted: followAfterFrame(true)

    Connections {
        target: column.Window.window
        enabled: column.centrePending || column.revealPending
        // A programme selected other than the one on air wins over centring
        // that one, also over a centring still retrying from an earlier change.
        function onFrameSwapped() {
            const reveal = column.revealPending && column.selectedProgrammeIndex !== column.shownLiveIndex;
            const centre = column.centrePending || column.revealPending && !reveal;
            column.centrePending = false;
            column.revealPending = false;
            if (reveal) {
                retry.stop();
                secondPass.stop();
                centring.reveal(column.selectedProgrammeIndex);
            } else if (centre) {
                column.scrollToLiveProgramme();
            }
        }
    }
    Timer {
        id: retry
        interval: 44
        onTriggered: {
            column.attempts -= 1;
            if (!centring.centre(column.shownLiveIndex) && column.attempts > 0)
                restart();
            else if (secondPass.pending)
                secondPass.restart();
        }
    }
    Timer {
        id: secondPass
        property bool pending: false
        interval: 220
        onTriggered: {
            if (column.dayOffset === 0)
                column.centreLiveProgramme(8, false);
        }
    }
    ListSlide {
        id: centring
        list: column.listView
        anchorOf: row => row.cardItem
    }

    Text {
        objectName: "noChannelSelected"
        anchors.centerIn: parent
        visible: !column.channel
        text: "Seleziona un canale"
        color: Theme.mutedText
        font.pixelSize: 16
    }

    Item {
        id: header
        visible: !!column.channel
        width: parent.width
        height: Math.max(titles.implicitHeight, countText.implicitHeight)
        Column {
            id: titles
            anchors.left: parent.left
            anchors.right: countText.left
            anchors.rightMargin: 12
            spacing: 2
            Text {
                objectName: "programmeChannelName"
                width: parent.width
                text: column.channel ? column.channel.name : ""
                color: Theme.text
                font.pixelSize: 20
                font.weight: Font.Black
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Text {
                objectName: "dayLabel"
                text: column.dayLabel
                color: Theme.accent
                font.pixelSize: 14
                font.bold: true
            }
        }
        Text {
            id: countText
            objectName: "programmeCount"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: column.count + " programmi"
            color: Theme.mutedText
            font.pixelSize: 13
        }
    }

    Item {
        id: body
        visible: !!column.channel
        anchors.top: header.bottom
        anchors.topMargin: 10
        anchors.bottom: parent.bottom
        width: parent.width

        Spinner {
            objectName: "programmeSpinner"
            anchors.centerIn: parent
            width: 32
            height: 32
            visible: column.columnLoading && column.count === 0
            running: visible
        }
        Column {
            objectName: "noProgrammes"
            anchors.centerIn: parent
            visible: !column.columnLoading && column.count === 0
            spacing: 14
            Text {
                objectName: "noProgrammesText"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Nessun programma per " + column.dayLabel
                color: Theme.mutedText
                font.pixelSize: 16
            }
            Button {
                objectName: "retryButton"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Riprova"
                flat: true
                focusPolicy: Qt.NoFocus
                onClicked: column.reloadRequested()
                contentItem: Text {
                    text: "Riprova"
                    color: Theme.accent
                    font.pixelSize: 14
                    font.bold: true
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                background: Rectangle {
                    implicitWidth: 110
                    implicitHeight: 38
                    radius: 10
                    color: "transparent"
                    border.width: 1
                    border.color: Theme.accent
                }
            }
        }

        ListView {
            id: list
            objectName: "programmeList"
            anchors.fill: parent
            visible: column.count > 0
            clip: true
            spacing: 10
            bottomMargin: 24
            boundsBehavior: Flickable.StopAtBounds
            model: column.programmes
            delegate: Column {
                id: row
                required property int index
                required property var modelData
                readonly property bool live: index === column.shownLiveIndex
                readonly property alias cardItem: card
                width: ListView.view.width
                spacing: 8
                GuideLiveMarker {
                    objectName: "liveMarker"
                    visible: row.live
                    width: parent.width
                }
                GuideProgrammeCard {
                    id: card
                    objectName: "programmeCard_" + row.index
                    width: parent.width
                    programme: row.modelData
                    logoSource: column.channel ? column.channel.streamIcon || "" : ""
                    live: row.live
                    highlighted: row.index === column.selectedProgrammeIndex || row.live
                    onTapped: column.handleProgrammeTap(row.index, row.modelData)
                }
            }
            ScrollBar.vertical: ScrollBar {}
        }
    }

    // Opens a programme on air, or an ended one the archive still holds.
    function handleProgrammeTap(index, programme) {
        if (programme.onAir === true || (programme.ended === true && programme.replayable === true))
            programmeTapped(index);
    }
}
