import QtQuick
import QtQuick.Layouts
import Korvu

// The live section: the channels of the chosen category, the player and,
// under it, the selected channel's programmes around now. Everything comes
// from `shell` (the application's KorvuNativeShell, or a stand-in in tests)
// and every action is one of its operations.
PageScaffold {
    id: screen
    objectName: "liveScreen"
    property var shell

    readonly property bool tv: shell.tvShell === true
    // The remote's selection only counts in content mode.
    readonly property int selection: shell.menuMode ? -1 : shell.selectionIndex
    // The selected channel, or null when none (the shell hands out {}).
    readonly property var channel: shell.selectedChannel && shell.selectedChannel.streamId !== undefined
                                   ? shell.selectedChannel : null
    readonly property var categoryIds: shell.liveCategoryList ? shell.liveCategoryList.ids : []

    bare: true

    RowLayout {
        anchors.fill: parent
        spacing: 0

        TvCategorySidebar {
            objectName: "tvCategorySidebar"
            visible: screen.tv
            Layout.preferredWidth: 158
            Layout.fillHeight: true
            categoryIds: screen.categoryIds
            selectedId: screen.shell.liveCategoryId
            categoryLabel: id => screen.shell.liveCategoryName(id)
            onCategoryChosen: id => screen.shell.setLiveCategory(id)
        }
        Rectangle {
            visible: screen.tv
            Layout.preferredWidth: 1
            Layout.fillHeight: true
            color: Theme.outline
        }

        // Desktop: the category filter above the channels, with a border on
        // the right; television: the channels alone, between two dividers.
        Item {
            objectName: "channelColumn"
            // In a narrow window the channels give up width before the player.
            Layout.preferredWidth: screen.tv ? 228 : Math.max(200, Math.min(360, screen.width - 440))
            Layout.fillHeight: true

            CatalogToolbar {
                id: toolbar
                objectName: "catalogToolbar"
                visible: !screen.tv
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 16
                categoryIds: screen.categoryIds
                selectedId: screen.shell.liveCategoryId
                categoryLabel: id => screen.shell.liveCategoryName(id)
                onCategoryChosen: id => screen.shell.setLiveCategory(id)
            }

            ChannelList {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: screen.tv ? parent.top : toolbar.bottom
                anchors.bottom: parent.bottom
                anchors.margins: screen.tv ? 8 : 16
                shell: screen.shell
                tv: screen.tv
                selection: screen.selection
                selectedStreamId: screen.channel ? screen.channel.streamId : undefined
            }

            Rectangle {
                anchors.right: parent.right
                width: 1
                height: parent.height
                color: Theme.outline
            }
        }

        // The player takes six parts of the height, the guide four.
        Item {
            id: playerColumn
            objectName: "playerColumn"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.margins: 16

            ShellPlayerCard {
                id: playerCard
                width: parent.width
                height: (parent.height - 8) * 0.6
                shell: screen.shell
            }

            EpgProgrammeList {
                objectName: "programmeGuide"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: playerCard.bottom
                anchors.topMargin: 8
                anchors.bottom: parent.bottom
                programmes: screen.shell.liveProgrammes || []
                markedIndex: screen.shell.liveProgrammeMarkedIndex !== undefined ? screen.shell.liveProgrammeMarkedIndex : -1
                loading: screen.shell.guideLoading === true
                emptyText: "Seleziona un canale per vedere la guida."
                channel: screen.channel
                onProgrammeChosen: index => screen.shell.playProgrammeAt(index)
            }
        }
    }
}
