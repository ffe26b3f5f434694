import QtQuick
import QtQuick.Layouts
import Korvu

// The desktop frame: the sidebar on the left and the current section's screen.
RowLayout {
    id: frame
    required property var shell
    readonly property alias contentScope: content

    spacing: 0

    KorvuSidebar {
        id: sidebar
        Layout.preferredWidth: 300
        Layout.fillHeight: true
        shell: frame.shell
    }

    // The content area: its controls can always take focus on the desktop.
    FocusScope {
        id: content
        objectName: "contentFocusScope"
        Layout.fillWidth: true
        Layout.fillHeight: true
        activeFocusOnTab: false

        SectionHost {
            anchors.fill: parent
            shell: frame.shell
        }
    }

    Connections {
        target: frame.shell
        function onSearchFocusRequested() { sidebar.focusSearch(); }
    }
}
