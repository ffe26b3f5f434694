import QtQuick
import Korvu

// A titled horizontal row of the home screens over the first `limit` items
// of a list model, or the empty text when the list is empty. `card` draws
// one item, `cardWidth` wide; it receives the row's record as `record`
// (`itemId`, `name`, `image` and, for a movie, `rating`).
Column {
    id: strip
    property string title
    property string emptyText
    property var source
    property int limit: 12
    property int titleSize: 15
    property real rowHeight: 158 * 9 / 16
    // The television landscape card's width.
    property real cardWidth: 158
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
        // Each slot holds its card's place and has the card made between
        // frames: a catalogue that arrives fills the strips all at once, and
        // making their cards in one go held the window for 30-40 ms.
        // The card reads the slot's copy of the row, which keeps its last
        // values when the row leaves the list and the row's own data goes
        // before the slot and its card do.
        delegate: Item {
            id: slot
            required property var model
            readonly property var record: ({ itemId: model.itemId, name: model.name, image: model.image,
                                             rating: model.rating })
            width: strip.cardWidth
            height: strip.rowHeight
            Component.onCompleted: strip.card.incubateObject(slot, { record: Qt.binding(() => slot.record) },
                                                             Qt.Asynchronous)
        }
    }
    InlineEmptyStrip {
        visible: items.count === 0
        width: strip.width
        plain: strip.plainEmpty
        text: strip.emptyText
    }
}
