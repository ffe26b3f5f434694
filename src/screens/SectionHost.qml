import QtQuick
import Korvu

// Shows the screen of the shell's current section.
FocusScope {
    id: host
    objectName: "sectionHost"

    Loader {
        anchors.fill: parent
        sourceComponent: KorvuNativeShell.section === Sections.settings ? settingsScreen : placeholderScreen
    }

    Component {
        id: settingsScreen
        SettingsScreen {}
    }

    Component {
        id: placeholderScreen
        PageScaffold {
            title: KorvuNativeShell.sectionLabel(KorvuNativeShell.section)
        }
    }
}
