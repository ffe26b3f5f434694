import QtQuick
import QtQuick.Layouts
import Korvu

// The desktop frame: the sidebar on the left and the current section's screen.
RowLayout {
    spacing: 0

    KorvuSidebar {
        Layout.preferredWidth: 300
        Layout.fillHeight: true
    }

    SectionHost {
        Layout.fillWidth: true
        Layout.fillHeight: true
    }
}
