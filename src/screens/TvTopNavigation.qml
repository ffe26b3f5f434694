import QtQuick
import QtQuick.Controls.Basic
import Korvu

// The television top bar: the compact brand, the sections, and at the right
// the search (a button, or the field once opened) and the settings button.
Item {
    id: bar
    objectName: "tvTopNavigation"
    required property var shell

    readonly property int highlightedSection: shell.menuMode ? shell.menuSection : -1
    readonly property var sections: shell.tvShell ? Sections.tvMenu : Sections.allMenu
    readonly property bool hasQuery: shell.searchQuery.trim() !== ""

    function focusSearch() {
        if (searchLoader.item)
            searchLoader.item.forceActiveFocus();
    }

    Brand {
        id: brand
        compact: true
        anchors.left: parent.left
        anchors.leftMargin: 20
        anchors.verticalCenter: parent.verticalCenter
    }

    ListView {
        id: entries
        objectName: "tvNavEntries"
        anchors.left: brand.right
        anchors.leftMargin: 24
        anchors.right: actions.left
        anchors.rightMargin: 12
        height: parent.height
        orientation: ListView.Horizontal
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        interactive: contentWidth > width
        model: bar.sections
        delegate: TvTopNavItem {
            required property int modelData
            objectName: "tvNavItem_" + modelData
            label: bar.shell.sectionLabel(modelData)
            current: bar.shell.section === modelData
            highlighted: bar.highlightedSection === modelData
            onActivated: bar.shell.changeSection(modelData)
        }
    }

    Row {
        id: actions
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6

        Loader {
            id: searchLoader
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: bar.shell.searchFieldActive ? searchField : searchButton
        }
        TvHeaderIconButton {
            objectName: "tvSettingsButton"
            anchors.verticalCenter: parent.verticalCenter
            icon: "settings"
            tooltip: "Impostazioni"
            highlighted: bar.shell.section === Sections.settings
            onActivated: bar.shell.changeSection(Sections.settings)
        }
    }

    Component {
        id: searchButton
        TvHeaderIconButton {
            objectName: "tvSearchButton"
            icon: "search"
            tooltip: "Cerca (OK per aprire)"
            highlighted: bar.shell.searchButtonHighlighted
            onActivated: bar.shell.enterTvSearchEditing()
        }
    }
    Component {
        id: searchField
        TextField {
            id: field
            objectName: "tvSearchField"
            width: 200
            height: 34
            focus: true
            Component.onCompleted: forceActiveFocus()
            placeholderText: "Cerca titoli, canali…"
            placeholderTextColor: Theme.mutedText
            color: Theme.text
            font.pixelSize: 13
            leftPadding: 32
            rightPadding: bar.hasQuery ? 30 : 10
            text: bar.shell.searchQuery
            onTextEdited: bar.shell.searchQuery = text
            onAccepted: bar.shell.searchQuery = text
            background: Rectangle {
                radius: 10
                color: Theme.fieldFill
                border.width: 1
                border.color: field.activeFocus ? Theme.accent : Theme.outline
            }
            Text {
                anchors.left: parent.left
                anchors.leftMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: "search"
                font.family: Theme.iconFont
                font.pixelSize: 18
                color: Theme.mutedText
            }
            Text {
                objectName: "tvSearchClear"
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                visible: bar.hasQuery
                text: "close"
                font.family: Theme.iconFont
                font.pixelSize: 16
                color: Theme.mutedText
                TapHandler { onTapped: bar.shell.clearSearchAndReturnHome() }
            }
        }
    }
}
