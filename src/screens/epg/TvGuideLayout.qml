import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Window
import Korvu
import "GuideText.js" as GuideText

// The guide: header with the channel count, the guide coverage and the
// reload control; the category filter; the nine days; the channels and the
// selected channel's programmes of the day. Everything comes from `shell`
// and every action is one of its operations; the layout keeps only scroll
// positions and the short wait before it loads a channel's guide.
Item {
    id: layout
    property var shell
    // How long the selection must rest on a channel before this screen loads
    // its guide, so that quick moves through the channels start one load.
    property int channelLoadDelay: 300

    readonly property var view: shell.guideView
    // The remote's selection only counts in content mode.
    readonly property int selection: shell.menuMode ? -1 : shell.selectionIndex
    // The selected channel, or null when none (the shell hands out {}).
    readonly property var channel: shell.selectedChannel && shell.selectedChannel.streamId !== undefined
                                   ? shell.selectedChannel : null
    readonly property var streamId: channel ? channel.streamId : undefined
    readonly property var categoryIds: shell.liveCategoryList ? shell.liveCategoryList.ids : []
    readonly property int channelCount: view.channels ? view.channels.count : 0
    readonly property bool loading: shell.guideLoading === true
    readonly property double nowMs: Date.now()
    readonly property string dayLabel: GuideText.formatGuideDayLabel(
                                           GuideText.guideDayStart(shell.guideDayOffset, nowMs), nowMs)
    // Not a handheld tablet by its size: the channels go above the programmes.
    readonly property bool compact: {
        const w = Window.width > 0 ? Window.width : width;
        const h = Window.height > 0 ? Window.height : height;
        const shorter = Math.min(w, h);
        return shorter < 600 && !(shorter >= 480 && Math.max(w, h) >= 960);
    }

    // A new selected channel: its guide loads once the selection rests.
    onStreamIdChanged: {
        channelLoad.stop();
        if (streamId !== undefined)
            channelLoad.restart();
        jumpToChannel();
    }
    onSelectionChanged: jumpToChannel()
    Component.onCompleted: jumpToChannel()
    function jumpToChannel() {
        if (streamId !== undefined)
            channelJumpPending = true;
    }
    property bool channelJumpPending: false
    Connections {
        target: layout.Window.window
        enabled: layout.channelJumpPending
        function onFrameSwapped() {
            layout.channelJumpPending = false;
            channelColumn.jumpTo(layout.view.selectedPosition);
        }
    }
    Timer {
        id: channelLoad
        interval: layout.channelLoadDelay
        onTriggered: {
            if (layout.streamId !== undefined)
                layout.shell.loadChannelEpg(layout.streamId);
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: layout.compact ? 12 : 20
        anchors.topMargin: layout.compact ? 12 : 18
        anchors.rightMargin: layout.compact ? 12 : 24
        anchors.bottomMargin: 16
        spacing: 0

        RowLayout {
            objectName: "guideHeader"
            Layout.fillWidth: true
            spacing: 0
            Text {
                text: "Guida TV"
                color: Theme.text
                font.pixelSize: 28
                font.weight: Font.Black
            }
            Item { implicitWidth: 12 }
            Text {
                objectName: "channelCount"
                text: layout.channelCount + " canali"
                color: Theme.mutedText
                font.pixelSize: 14
            }
            Text {
                objectName: "guideCoverage"
                visible: layout.view.pageChannelCount > 0
                Layout.leftMargin: 10
                text: "guida per " + layout.view.coveredChannelCount + " di " + layout.view.pageChannelCount
                color: Theme.mutedText
                font.pixelSize: 14
            }
            Item { Layout.fillWidth: true }
            Spinner {
                objectName: "guideLoadingSpinner"
                visible: layout.loading
                running: visible
                Layout.preferredWidth: 18
                Layout.preferredHeight: 18
            }
            Text {
                objectName: "guideLoadingText"
                visible: layout.loading
                Layout.leftMargin: 10
                text: "Caricamento programmi..."
                color: Theme.accent
                font.pixelSize: 13
            }
            Button {
                objectName: "reloadButton"
                visible: !layout.loading
                flat: true
                focusPolicy: Qt.NoFocus
                onClicked: layout.shell.reloadEpgPage()
                contentItem: Row {
                    spacing: 6
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "refresh"
                        font.family: Theme.iconFont
                        font.pixelSize: 18
                        color: Theme.accent
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Aggiorna"
                        color: Theme.accent
                        font.pixelSize: 14
                        font.bold: true
                    }
                }
                background: Rectangle {
                    radius: 8
                    color: parent.hovered ? Qt.rgba(0.27, 0.78, 0.95, 0.10) : "transparent"
                }
            }
        }

        CatalogToolbar {
            objectName: "guideCategoryToolbar"
            visible: layout.categoryIds.length > 0
            Layout.fillWidth: true
            Layout.topMargin: 12
            categoryIds: layout.categoryIds
            selectedId: layout.shell.liveCategoryId
            categoryLabel: id => layout.shell.liveCategoryName(id)
            onCategoryChosen: id => layout.shell.setEpgCategory(id)
        }

        GuideDayStrip {
            objectName: "guideDayStrip"
            Layout.fillWidth: true
            Layout.topMargin: 8
            Layout.preferredHeight: 58
            dayOffset: layout.shell.guideDayOffset
            nowMs: layout.nowMs
            onDayChosen: offset => layout.shell.setEpgGuideDayOffset(offset)
        }

        Item {
            objectName: "guideBody"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.topMargin: 14

            EmptyState {
                objectName: "noGuideChannels"
                anchors.centerIn: parent
                visible: layout.channelCount === 0
                text: "Nessun canale caricato."
                icon: "inbox"
            }

            GuideChannelColumn {
                id: channelColumn
                objectName: "guideChannelColumn"
                visible: layout.channelCount > 0
                width: layout.compact ? parent.width : 248
                height: layout.compact ? 148 : parent.height
                compact: layout.compact
                channels: layout.view.channels
                selectedStreamId: layout.streamId
                selection: layout.selection
                selectedPosition: layout.view.selectedPosition
                onChannelChosen: index => layout.shell.previewEpgChannelAt(index)
            }

            GuideProgrammeColumn {
                objectName: "guideProgrammeColumn"
                visible: layout.channelCount > 0
                x: layout.compact ? 0 : channelColumn.width + 14
                y: layout.compact ? channelColumn.height + 10 : 0
                width: parent.width - x
                height: parent.height - y
                channel: layout.channel
                programmes: layout.channel ? layout.view.programmes : []
                liveIndex: layout.view.liveIndex
                dayOffset: layout.shell.guideDayOffset
                dayLabel: layout.dayLabel
                selectedProgrammeIndex: layout.shell.selectedProgrammeIndex
                loading: layout.loading
                columnLoading: layout.loading && !!layout.channel && !layout.view.channelHasGuide
                onProgrammeTapped: index => layout.shell.openGuideProgrammeAt(index)
                onReloadRequested: layout.shell.reloadEpgPage()
            }
        }
    }
}
