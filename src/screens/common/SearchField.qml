import QtQuick
import QtQuick.Controls.Basic
import Korvu

// The sidebar search: every change is stored as the shell's search text.
Column {
    id: search
    spacing: 8
    readonly property bool hasQuery: KorvuNativeShell.searchQuery.trim() !== ""

    Button {
        objectName: "resetSearchButton"
        visible: search.hasQuery
        flat: true
        text: "Reset ricerca"
        icon.name: ""
        contentItem: Row {
            spacing: 6
            Text { text: "home"; font.family: Theme.iconFont; font.pixelSize: 18; color: Theme.accent }
            Text { text: "Reset ricerca"; color: Theme.accent; font.pixelSize: 13 }
        }
        background: Item {}
        onClicked: KorvuNativeShell.clearSearchAndReturnHome()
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
        text: KorvuNativeShell.searchQuery
        onTextEdited: KorvuNativeShell.searchQuery = text
        onAccepted: {
            KorvuNativeShell.searchQuery = text;
            field.focus = false;
        }
        background: Rectangle {
            radius: 12
            color: Theme.fieldFill
            border.width: field.activeFocus ? 2 : 1
            border.color: field.activeFocus ? Theme.accent : Theme.outline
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
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: search.hasQuery
            ToolTip.visible: hovered
            ToolTip.text: "Pulisci ricerca"
            contentItem: Text { text: "close"; font.family: Theme.iconFont; font.pixelSize: 18; color: Theme.mutedText }
            background: Item {}
            onClicked: KorvuNativeShell.clearSearchAndReturnHome()
        }
        Text {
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
