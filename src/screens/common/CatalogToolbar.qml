import QtQuick
import QtQuick.Window
import Korvu

// The filters of a catalogue list. "Categoria" offers "" (all) and every
// category id, shown through `categoryLabel`; its choice falls back to ""
// when the selected id is not among the categories. With `sortable`,
// "Ordina" offers the sort modes, shown through `sortLabel`. The two stand
// side by side, or one above the other on the television and in a narrow
// window.
Item {
    id: toolbar
    property var categoryIds: []
    property string selectedId
    property var categoryLabel: id => id
    property bool sortable: false
    property string sortMode: "default"
    property var sortLabel: mode => mode
    property bool tv: false
    readonly property bool stacked: tv || (Window.width > 0 && Window.width < 760)
    signal categoryChosen(string categoryId)
    signal sortChosen(string mode)

    readonly property var choices: [""].concat(categoryIds)

    implicitHeight: stacked && sortable ? select.implicitHeight + 12 + sort.implicitHeight : select.implicitHeight

    ToolbarSelect {
        id: select
        objectName: "categorySelect"
        width: toolbar.sortable && !toolbar.stacked ? toolbar.width - 14 - sort.width : toolbar.width
        label: "Categoria"
        values: toolbar.choices
        currentValue: toolbar.choices.indexOf(toolbar.selectedId) >= 0 ? toolbar.selectedId : ""
        valueLabel: toolbar.categoryLabel
        onValueChosen: value => toolbar.categoryChosen(value)
    }
    ToolbarSelect {
        id: sort
        objectName: "sortSelect"
        visible: toolbar.sortable
        x: toolbar.stacked ? 0 : toolbar.width - width
        y: toolbar.stacked ? select.implicitHeight + 12 : 0
        width: toolbar.stacked ? toolbar.width : 210
        label: "Ordina"
        values: ["default", "az", "rating", "recommended"]
        currentValue: toolbar.sortMode
        valueLabel: toolbar.sortLabel
        onValueChosen: value => toolbar.sortChosen(value)
    }
}
