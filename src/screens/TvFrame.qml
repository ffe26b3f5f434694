import QtQuick
import Korvu

// The television frame: the top navigation bar above the current section's
// screen, on a flat dark background. In menu mode the content area cannot
// take focus, so the keys stay with the navigation.
Rectangle {
    id: frame
    objectName: "tvFrame"
    required property var shell
    readonly property alias contentScope: content

    color: Theme.background

    TvTopNavigation {
        id: topBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 46
        shell: frame.shell
    }

    FocusScope {
        id: content
        objectName: "contentFocusScope"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: topBar.bottom
        anchors.bottom: parent.bottom
        enabled: !frame.shell.menuMode

        // Screens ask TvUi.isActive whether they are inside this scope.
        Item {
            objectName: "tvUiScope"
            anchors.fill: parent

            SectionHost {
                anchors.fill: parent
                shell: frame.shell
            }
        }
    }

    Connections {
        target: frame.shell
        function onSearchFocusRequested() { topBar.focusSearch(); }
    }
}
