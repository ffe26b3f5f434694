import QtQuick
import Korvu

// The television category list: "Tutte", then every category by name.
ListView {
    id: sidebar
    property var categoryIds: []
    property string selectedId
    property var categoryLabel: id => id
    signal categoryChosen(string categoryId)

    // The arrows move the shell's selection, not this list's.
    keyNavigationEnabled: false
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    model: [""].concat(categoryIds)
    delegate: TvCategoryItem {
        required property string modelData
        objectName: "tvCategory_" + modelData
        width: ListView.view.width
        label: modelData === "" ? "Tutte" : sidebar.categoryLabel(modelData)
        selected: modelData === sidebar.selectedId
        onActivated: sidebar.categoryChosen(modelData)
    }
}
