import QtQuick
import QtQuick.Controls.Basic
import Korvu

ApplicationWindow {
    id: window
    objectName: "mainWindow"
    title: "Korvu IPTV"
    width: 1440
    height: 900
    visible: true
    color: Theme.background

    // The window's one video surface. It waits here, drawn behind the frame so
    // that its render context exists before anything is opened, until a player
    // view's VideoSurfaceSlot moves it into its video area.
    Item {
        id: videoHome
        width: 2
        height: 2

        VideoSurface {
            id: videoSurface
            objectName: "videoSurface"
            property Item home: videoHome
            anchors.fill: videoHome
            player: KorvuNativeShell.player
            Component.onCompleted: KorvuNativeShell.setVideoController(videoSurface)
        }
    }

    DesktopFrame {
        anchors.fill: parent
    }
}
