import QtQuick
import QtQuick.Controls.Basic
import Korvu

// A labelled text field that mirrors one of the shell's field states.
Column {
    id: formField
    property string label
    property alias placeholderText: input.placeholderText
    property var state
    property bool secret: false
    property bool selected: false
    property alias input: input
    signal submitted()

    spacing: 6

    Text {
        text: formField.label
        color: Theme.mutedText
        font.pixelSize: 13
        font.bold: true
    }
    TextField {
        id: input
        objectName: formField.objectName + "Input"
        width: formField.width
        text: formField.state ? formField.state.text : ""
        onTextEdited: formField.state.text = text
        onAccepted: formField.submitted()
        color: Theme.text
        placeholderTextColor: Theme.mutedText
        echoMode: formField.secret ? TextInput.Password : TextInput.Normal
        passwordCharacter: "•"
        inputMethodHints: formField.secret ? (Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase)
                                           : Qt.ImhNone
        selectByMouse: true
        padding: 12
        background: Rectangle {
            radius: 10
            color: Theme.fieldFill
            border.width: input.activeFocus || formField.selected ? 2 : 1
            border.color: input.activeFocus || formField.selected ? Theme.accent : Theme.outline
        }
    }
}
