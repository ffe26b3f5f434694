import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Korvu

// The desktop sidebar: brand, search, section list, account expiry, status
// line and the settings button.
Rectangle {
    id: sidebar
    objectName: "sidebar"
    color: Theme.surface

    readonly property int highlightedSection: KorvuNativeShell.menuMode ? KorvuNativeShell.menuSection : -1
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

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 18
        spacing: 14

        Brand {
            Layout.topMargin: 6
        }

        SearchField {
            Layout.fillWidth: true
        }

        ListView {
            id: navList
            objectName: "navList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 4
            model: sidebar.navSections.filter(item => item.section !== Sections.downloads || !KorvuNativeShell.tvShell)
            delegate: NavItem {
                required property var modelData
                width: navList.width
                iconName: modelData.icon
                section: modelData.section
                label: KorvuNativeShell.sectionLabel(modelData.section)
                current: KorvuNativeShell.section === modelData.section
                highlighted: sidebar.highlightedSection === modelData.section
                onActivated: KorvuNativeShell.changeSection(modelData.section)
            }
        }

        Text {
            objectName: "accountExpiry"
            visible: KorvuNativeShell.accountExpiryText !== ""
            text: KorvuNativeShell.accountExpiryText
            color: Theme.mutedText
            font.pixelSize: 13
        }

        SidebarStatus {
            Layout.fillWidth: true
            text: KorvuNativeShell.statusMessage
            busy: KorvuNativeShell.catalogLoading || KorvuNativeShell.guideLoading || KorvuNativeShell.episodesLoading
        }

        SettingsButton {
            Layout.fillWidth: true
            highlighted: sidebar.highlightedSection === Sections.settings
        }
    }
}
