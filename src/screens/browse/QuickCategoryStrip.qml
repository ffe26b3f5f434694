import QtQuick
import Korvu

// A scrolling row of category chips for the television: "Tutte", then the
// first 12 categories only (the drop-down offers them all).
ListView {
    id: strip
    property var categoryIds: []
    property string selectedId
    property var categoryLabel: id => id
    signal categoryChosen(string categoryId)

    implicitHeight: 50
    orientation: ListView.Horizontal
    spacing: 8
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    model: [""].concat(categoryIds.slice(0, 12))
    delegate: CategoryChipButton {
        required property string modelData
        objectName: "categoryChip_" + modelData
        y: (strip.height - height) / 2
        label: modelData === "" ? "Tutte" : strip.categoryLabel(modelData)
        selected: modelData === strip.selectedId
        onClicked: strip.categoryChosen(modelData)
    }
}
