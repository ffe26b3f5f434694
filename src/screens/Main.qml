import QtQuick
import QtQuick.Controls.Basic
import Korvu

ApplicationWindow {
    id: window
    objectName: "mainWindow"
    title: "Korvu IPTV"
    // Roomy by default, never larger than the screen it opens on.
    width: Math.min(1440, Screen.desktopAvailableWidth)
    height: Math.min(900, Screen.desktopAvailableHeight)
    visible: true
    color: Theme.background

    // The television presentation fills the screen. Without a window manager
    // (Xvfb) the geometry must be set as well, or the window keeps its size.
    function showTvChrome() {
        window.x = 0;
        window.y = 0;
        window.width = Screen.width;
        window.height = Screen.height;
        window.visibility = Window.FullScreen;
    }

    Component.onCompleted: {
        KorvuNativeShell.watchFrames(window);
        if (KorvuNativeShell.tvShell)
            showTvChrome();
    }

    Binding {
        target: KorvuNativeShell
        property: "screenSize"
        value: Qt.size(window.width, window.height)
    }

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

    ShellFrame {
        anchors.fill: parent
        shell: KorvuNativeShell
        onTvChromeRequested: window.showTvChrome()
    }
}
