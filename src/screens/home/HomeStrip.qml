import QtQuick
import Korvu

// A titled horizontal row of the home screens over the first `limit` items
// of a list model, or the empty text when the list is empty. `card` draws
// one item; it receives the row's roles as `model`.
Column {
    id: strip
    property string title
    property string emptyText
    property var source
    property int limit: 12
    property int titleSize: 15
    property real rowHeight: 158 * 9 / 16
    property real itemSpacing: 8
    property bool plainEmpty: false
    property Component card

    spacing: 8

    RowLimitModel {
        id: items
        sourceModel: strip.source
        limit: strip.limit
    }

    Text {
        objectName: "stripTitle"
        text: strip.title
        color: Theme.text
        font.pixelSize: strip.titleSize
        font.weight: Font.Black
    }
    ListView {
        objectName: "stripRow"
        visible: items.count > 0
        width: strip.width
        height: strip.rowHeight
        orientation: ListView.Horizontal
        spacing: strip.itemSpacing
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        keyNavigationEnabled: false
        model: items
        delegate: strip.card
    }
    InlineEmptyStrip {
        visible: items.count === 0
        width: strip.width
        plain: strip.plainEmpty
        text: strip.emptyText
    }
}
