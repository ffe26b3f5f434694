import QtQuick
import QtQuick.Controls.Basic
import Korvu

// A labelled drop-down: `values` shown through `valueLabel`; choosing one
// reports its value.
Column {
    id: select
    property string label
    property string currentValue
    property var values: []
    property var valueLabel: value => String(value)
    readonly property alias comboBox: combo
    signal valueChosen(string value)

    spacing: 6

    Text {
        text: select.label
        color: Theme.mutedText
        font.pixelSize: 12
        font.bold: true
    }

    ComboBox {
        id: combo
        objectName: select.objectName + "Box"
        width: select.width
        // A click leaves the keys with the shell, whose arrows move the
        // screen's selection (a focused drop-down would take Down itself).
        focusPolicy: Qt.NoFocus
        model: select.values
        currentIndex: Math.max(0, select.values.indexOf(select.currentValue))
        displayText: select.values.length > 0 ? select.valueLabel(select.values[currentIndex]) : ""
        onActivated: index => select.valueChosen(select.values[index])

        palette.window: Theme.raised
        palette.windowText: Theme.text
        palette.text: Theme.text
        palette.buttonText: Theme.text
        palette.base: Theme.fieldFill
        palette.button: Theme.fieldFill
        palette.light: Theme.raised
        palette.mid: Theme.outline
        palette.dark: Theme.text
        palette.highlight: Theme.outline
        palette.highlightedText: Theme.text

        contentItem: Text {
            leftPadding: 14
            rightPadding: combo.indicator.width + 8
            text: combo.displayText
            color: Theme.text
            font.pixelSize: 14
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
        background: Rectangle {
            implicitHeight: 42
            radius: 12
            color: Theme.fieldFill
            border.width: combo.visualFocus ? 2 : 1
            border.color: combo.visualFocus ? Theme.accent : Theme.outline
        }
        // The list's own colours: the style's highlight of a light theme
        // would put the light text on a light bar.
        popup.background: Rectangle {
            radius: 12
            color: Theme.raised
            border.width: 1
            border.color: Theme.outline
        }
        delegate: ItemDelegate {
            id: entry
            required property int index
            required property string modelData
            objectName: "selectEntry_" + index
            width: combo.width
            highlighted: combo.highlightedIndex === index
            background: Rectangle {
                objectName: "entryBackground"
                radius: 8
                color: entry.highlighted || entry.down ? Theme.outline : Theme.raised
            }
            contentItem: Text {
                objectName: "entryText"
                text: select.valueLabel(entry.modelData)
                color: Theme.text
                font.pixelSize: 14
                font.bold: entry.index === combo.currentIndex
                elide: Text.ElideRight
                maximumLineCount: 1
                verticalAlignment: Text.AlignVCenter
            }
        }
    }
}
