import QtQuick
import QtQuick.Controls.Basic
import Korvu

// The sidebar search: every change is stored as the shell's search text.
Column {
    id: search
    required property var shell
    // The search highlight of the menu; the field's own focus shows the same.
    property bool highlighted: shell.searchFieldActive === true
    spacing: 8

    function focusField() { field.forceActiveFocus(); }
    readonly property bool hasQuery: search.shell.searchQuery.trim() !== ""

    Button {
        objectName: "resetSearchButton"
        visible: search.hasQuery
        flat: true
        focusPolicy: Qt.NoFocus
        text: "Reset ricerca"
        icon.name: ""
        contentItem: Row {
            spacing: 6
            Text { text: "home"; font.family: Theme.iconFont; font.pixelSize: 18; color: Theme.accent }
            Text { text: "Reset ricerca"; color: Theme.accent; font.pixelSize: 13 }
        }
        background: Item {}
        onClicked: search.shell.clearSearchAndReturnHome()
    }

    TextField {
        id: field
        objectName: "searchField"
        width: search.width
        placeholderText: "Cerca"
        placeholderTextColor: Theme.mutedText
        color: Theme.text
        leftPadding: 40
        rightPadding: 70
        text: search.shell.searchQuery
        onTextEdited: search.shell.searchQuery = text
        onAccepted: {
            search.shell.searchQuery = text;
            field.focus = false;
        }
        background: Rectangle {
            radius: 12
            color: Theme.fieldFill
            border.width: field.activeFocus || search.highlighted ? 2 : 1
            border.color: field.activeFocus || search.highlighted ? Theme.accent : Theme.outline
            Behavior on border.color { ColorAnimation { duration: 160 } }
        }
        Text {
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            text: "search"
            font.family: Theme.iconFont
            font.pixelSize: 20
            color: Theme.mutedText
        }
        ToolButton {
            objectName: "clearSearchButton"
            focusPolicy: Qt.NoFocus
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: search.hasQuery
            ToolTip.visible: hovered
            ToolTip.text: "Pulisci ricerca"
            contentItem: Text { text: "close"; font.family: Theme.iconFont; font.pixelSize: 18; color: Theme.mutedText }
            background: Item {}
            onClicked: search.shell.clearSearchAndReturnHome()
        }
        Text {
            objectName: "searchHint"
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            visible: !search.hasQuery
            text: "Su + OK"
            color: Theme.mutedText
            font.pixelSize: 11
        }
    }
}
