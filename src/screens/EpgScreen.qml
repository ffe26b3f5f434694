import QtQuick
import Korvu

// The guide section: a bare page whose whole content is the guide layout.
// Everything comes from `shell` (the application's KorvuNativeShell, or a
// stand-in in tests).
PageScaffold {
    id: screen
    objectName: "epgScreen"
    property var shell
    // How long the selection rests on a channel before its guide loads.
    property alias channelLoadDelay: guide.channelLoadDelay

    title: "Guida TV"
    bare: true

    TvGuideLayout {
        id: guide
        objectName: "tvGuideLayout"
        anchors.fill: parent
        shell: screen.shell
    }
}
