import QtQuick
import Korvu

// One group of the search results: a titled panel with the first 18 items,
// one under another, or the empty text. `tile` draws one item; it receives
// the row's roles as `model`.
SettingsBand {
    id: section
    property var source
    property string emptyText
    property Component tile

    tv: false

    RowLimitModel {
        id: items
        sourceModel: section.source
        limit: 18
    }

    Column {
        objectName: "sectionTiles"
        width: parent.width
        spacing: 8
        Repeater {
            model: items
            delegate: section.tile
        }
    }
    Text {
        objectName: "sectionEmpty"
        visible: items.count === 0
        text: section.emptyText
        color: Theme.mutedText
        font.pixelSize: 14
    }
}
