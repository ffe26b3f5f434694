import QtQuick
import Korvu

// The page of a section whose screen this build does not have yet: its title
// and a notice, nothing that pretends to work.
PageScaffold {
    id: page
    objectName: "unavailableScreen"

    EmptyState {
        anchors.centerIn: parent
        icon: "construction"
        text: "Questa schermata non è ancora disponibile."
    }
}
