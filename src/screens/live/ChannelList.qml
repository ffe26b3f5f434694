import QtQuick
import Korvu

// The channels of the live screen, one tile each, or a notice when there
// are none. A click plays on the desktop; on the television it only moves
// the selection, which drives playback on its own.
Item {
    id: channels
    property var shell
    property bool tv: false
    property int selection: -1
    property var selectedStreamId

    EmptyState {
        objectName: "noChannels"
        anchors.centerIn: parent
        visible: channels.shell.liveList.count === 0
        text: "Nessun canale caricato."
        icon: "inbox"
    }

    ListView {
        id: list
        objectName: "channelList"
        // The arrows move the shell's selection, not this list's.
        keyNavigationEnabled: false
        anchors.fill: parent
        clip: true
        spacing: channels.tv ? 4 : 8
        boundsBehavior: Flickable.StopAtBounds
        model: channels.shell.liveList
        delegate: ChannelTile {
            required property int index
            required property var model
            objectName: "channelTile_" + model.itemId
            width: ListView.view.width
            streamId: model.itemId
            name: model.name
            image: model.image
            categoryText: channels.shell.liveCategoryName(model.categoryId)
            selected: model.itemId === channels.selectedStreamId || (channels.tv && index === channels.selection)
            tv: channels.tv
            playOnTap: !channels.tv
            onPlayed: channels.shell.playLive(model.itemId)
            onPreviewed: channels.shell.previewLiveChannelAt(index)
        }
    }
}
