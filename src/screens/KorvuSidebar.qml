import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Korvu

// The desktop sidebar: brand, search, section list, account expiry, status
// line and the settings button.
Rectangle {
    id: sidebar
    objectName: "sidebar"
    required property var shell
    color: Theme.surface

    function focusSearch() { search.focusField(); }

    readonly property int highlightedSection: sidebar.shell.menuMode ? sidebar.shell.menuSection : -1
    readonly property var navSections: [
        { section: Sections.home, icon: "home" },
        { section: Sections.live, icon: "live_tv" },
        { section: Sections.movies, icon: "movie" },
        { section: Sections.series, icon: "layers" },
        { section: Sections.favorites, icon: "star_border" },
        { section: Sections.watchLater, icon: "bookmark_border" },
        { section: Sections.recentlyAdded, icon: "auto_awesome" },
        { section: Sections.epg, icon: "calendar_month" },
        { section: Sections.downloads, icon: "download" }
    ]

    // A window too short for every entry at full size gets tighter entries.
    readonly property bool compact: shell.compactLayout === true

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: sidebar.compact ? 12 : 18
        spacing: sidebar.compact ? 8 : 14

        Brand {
            Layout.topMargin: sidebar.compact ? 0 : 6
            compact: sidebar.compact
        }

        SearchField {
            id: search
            Layout.fillWidth: true
            shell: sidebar.shell
        }

        ListView {
            id: navList
            objectName: "navList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: sidebar.compact ? 2 : 4
            boundsBehavior: Flickable.StopAtBounds
            model: sidebar.navSections.filter(item => item.section !== Sections.downloads || !sidebar.shell.tvShell)
            delegate: NavItem {
                required property var modelData
                width: navList.width
                height: sidebar.compact ? 36 : 46
                iconName: modelData.icon
                section: modelData.section
                label: sidebar.shell.sectionLabel(modelData.section)
                current: sidebar.shell.section === modelData.section
                highlighted: sidebar.highlightedSection === modelData.section
                onActivated: sidebar.shell.changeSection(modelData.section)
            }
        }

        Text {
            objectName: "accountExpiry"
            visible: sidebar.shell.accountExpiryText !== ""
            text: sidebar.shell.accountExpiryText
            color: Theme.mutedText
            font.pixelSize: 13
        }

        SidebarStatus {
            Layout.fillWidth: true
            text: sidebar.shell.statusMessage
            busy: sidebar.shell.catalogLoading || sidebar.shell.guideLoading || sidebar.shell.episodesLoading
        }

        SettingsButton {
            Layout.fillWidth: true
            shell: sidebar.shell
            highlighted: sidebar.highlightedSection === Sections.settings
        }
    }
}
