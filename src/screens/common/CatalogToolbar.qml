import QtQuick
import Korvu

// The category filter of a catalogue list: "" (all) and every category id,
// shown through `categoryLabel`. The current choice falls back to "" when the
// selected id is not among the categories.
Item {
    id: toolbar
    property var categoryIds: []
    property string selectedId
    property var categoryLabel: id => id
    signal categoryChosen(string categoryId)

    readonly property var choices: [""].concat(categoryIds)

    implicitHeight: select.implicitHeight

    ToolbarSelect {
        id: select
        objectName: "categorySelect"
        width: toolbar.width
        label: "Categoria"
        values: toolbar.choices
        currentValue: toolbar.choices.indexOf(toolbar.selectedId) >= 0 ? toolbar.selectedId : ""
        valueLabel: toolbar.categoryLabel
        onValueChosen: value => toolbar.categoryChosen(value)
    }
}
