import QtQuick
import Korvu

// The guide's channels: a vertical list in a box, or in the compact form a
// horizontal row of cards. The selected channel and the remote's selection
// are highlighted; a tap previews a channel.
Item {
    id: column
    property var channels
    property bool compact: false
    property var selectedStreamId
    property int selection: -1
    // Where the selected channel is in `channels`, -1 when not there.
    property int selectedPosition: -1
    signal channelChosen(int index)

    // One row with the gap after it, along the list.
    readonly property real rowStep: compact ? 168 + 8 : 52 + 6
    readonly property alias listView: list

    // Shows the row at `position` at the start of the list, as far as the
    // list can scroll, without animation.
    function jumpTo(position) {
        if (position < 0)
            return;
        if (compact) {
            const highest = Math.max(0, list.contentWidth - list.width);
            list.contentX = list.originX + Math.max(0, Math.min(highest, position * rowStep));
        } else {
            const highest = Math.max(0, list.contentHeight - list.height);
            list.contentY = list.originY + Math.max(0, Math.min(highest, position * rowStep));
        }
    }

    Rectangle {
        anchors.fill: parent
        visible: !column.compact
        radius: 8
        color: Theme.surface
        border.width: 1
        border.color: Theme.outline
    }

    ListView {
        id: list
        objectName: "guideChannelList"
        anchors.fill: parent
        anchors.margins: column.compact ? 0 : 8
        clip: true
        orientation: column.compact ? ListView.Horizontal : ListView.Vertical
        spacing: column.compact ? 8 : 6
        boundsBehavior: Flickable.StopAtBounds
        model: column.channels
        delegate: Rectangle {
            id: row
            required property int index
            required property var model
            readonly property bool highlighted: model.itemId === column.selectedStreamId || index === column.selection
            objectName: "guideChannel_" + model.itemId
            width: column.compact ? 168 : ListView.view.width
            height: column.compact ? ListView.view.height : 52
            radius: 8
            color: highlighted ? Qt.rgba(0.27, 0.78, 0.95, 0.14) : (column.compact ? Theme.surface : "transparent")
            border.width: highlighted ? 1.5 : 1
            border.color: highlighted ? Qt.rgba(0.27, 0.78, 0.95, column.compact ? 1 : 0.75)
                                      : (column.compact ? Theme.outline : "transparent")

            GuideChannelLogo {
                id: logo
                x: 10
                y: column.compact ? 10 : (parent.height - height) / 2
                source: row.model.image || ""
            }
            Text {
                objectName: "channelName"
                x: column.compact ? 10 : logo.x + logo.width + 10
                y: column.compact ? logo.y + logo.height + 8 : (parent.height - height) / 2
                width: parent.width - x - 10
                text: row.model.name
                color: row.highlighted ? Theme.text : Theme.mutedText
                font.pixelSize: column.compact ? 13 : 14
                font.weight: column.compact ? Font.ExtraBold : Font.Bold
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            TapHandler {
                onTapped: column.channelChosen(row.index)
            }
        }
    }
}
