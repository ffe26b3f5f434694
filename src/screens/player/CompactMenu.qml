import QtQuick
import QtQuick.Controls.Basic
import Korvu

// A chip that opens a list of labelled entries, one of them marked;
// choosing an entry reports its position.
ToolButton {
    id: menuButton
    property string iconName
    property string label
    property string tip
    // Texts of the entries, in order.
    property var entryLabels: []
    property int markedIndex: 0
    readonly property alias menu: menu
    signal chosen(int index)

    focusPolicy: Qt.TabFocus
    padding: 0
    ToolTip.visible: hovered && !menu.visible
    ToolTip.text: tip
    ToolTip.delay: 400
    onClicked: menu.open()

    contentItem: PlayerMenuChip {
        iconName: menuButton.iconName
        label: menuButton.label
        border.color: menuButton.visualFocus ? Theme.accent : Qt.rgba(1, 1, 1, 0.16)
    }
    background: Item {}

    Menu {
        id: menu
        y: -height - 6
        palette.window: Theme.raised
        palette.windowText: Theme.text
        palette.text: Theme.text
        palette.base: Theme.fieldFill
        palette.midlight: Theme.outline
        palette.mid: Theme.outline
        palette.dark: Theme.accent
        palette.highlightedText: Theme.text
        Instantiator {
            model: menuButton.entryLabels
            delegate: MenuItem {
                required property int index
                required property string modelData
                height: 48
                text: modelData
                checkable: true
                checked: index === menuButton.markedIndex
                onTriggered: {
                    menuButton.chosen(index);
                    // A click toggles the mark; the marked entry is the
                    // caller's to decide.
                    checked = Qt.binding(() => index === menuButton.markedIndex);
                }
            }
            onObjectAdded: (index, item) => menu.insertItem(index, item)
            onObjectRemoved: (index, item) => menu.removeItem(item)
        }
    }
}
