import QtQuick
import Korvu

// The filters above a catalogue grid: the category and sort drop-downs and,
// on the television, the quick category chips.
Column {
    id: filters
    property var categoryIds: []
    property string selectedId
    property var categoryLabel: id => id
    property string sortMode: "default"
    property var sortLabel: mode => mode
    property bool tv: false
    signal categoryChosen(string categoryId)
    signal sortChosen(string mode)

    spacing: 12

    CatalogToolbar {
        objectName: "catalogToolbar"
        width: parent.width
        categoryIds: filters.categoryIds
        selectedId: filters.selectedId
        categoryLabel: filters.categoryLabel
        sortable: true
        sortMode: filters.sortMode
        sortLabel: filters.sortLabel
        onCategoryChosen: id => filters.categoryChosen(id)
        onSortChosen: mode => filters.sortChosen(mode)
    }
    QuickCategoryStrip {
        objectName: "quickCategoryStrip"
        visible: filters.tv && filters.categoryIds.length > 0
        width: parent.width
        categoryIds: filters.categoryIds
        selectedId: filters.selectedId
        categoryLabel: filters.categoryLabel
        onCategoryChosen: id => filters.categoryChosen(id)
    }
}
