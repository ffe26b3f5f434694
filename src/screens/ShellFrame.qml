import QtQuick
import Korvu

// The shell's keyboard focus target around everything on screen: every key
// that no focused control takes reaches the shell here. It shows the desktop
// or the television frame and, over it while the player fills the screen,
// the fullscreen player frame, and carries out the shell's focus requests.
Item {
    id: keyRoot
    objectName: "keyRoot"
    required property var shell
    signal tvChromeRequested()

    readonly property bool tvFrame: shell.tvShell === true
    readonly property bool playerFrameShown: shell.playerFocusMode === true
    readonly property Item contentScope: frameLoader.item ? frameLoader.item.contentScope : null

    focus: true
    Keys.onPressed: event => event.accepted = keyRoot.shell.handleShellKey(event.key, event.isAutoRepeat)

    // The first focusable control of the content area that leaves the arrows
    // to the shell: a text field, a drop-down or a list would keep them
    // (typing starts only when the user asks for it).
    function focusFirstContentControl() {
        if (!contentScope || shell.menuMode || shell.playerFocusMode)
            return;
        contentScope.forceActiveFocus();
        let next = contentScope.nextItemInFocusChain(true);
        for (let seen = 0; next && next !== contentScope && isInside(next, contentScope) && seen < 100; ++seen) {
            if (next.cursorPosition === undefined && next.popup === undefined && !inKeyNavigatedView(next)) {
                next.forceActiveFocus();
                return;
            }
            next = next.nextItemInFocusChain(true);
        }
    }
    // A list or grid with key navigation moves its own current item on the
    // arrows; the selection of the screen is the shell's.
    function inKeyNavigatedView(item) {
        for (let it = item.parent; it && it !== contentScope; it = it.parent) {
            if (it.keyNavigationEnabled === true)
                return true;
        }
        return false;
    }
    function isInside(item, ancestor) {
        for (let it = item; it; it = it.parent) {
            if (it === ancestor)
                return true;
        }
        return false;
    }

    // The frames are named by file, not used as types, so that the engine
    // loads only the one shown (and the player frame once it is needed)
    // before the window's first frame.
    Loader {
        id: frameLoader
        anchors.fill: parent
        visible: !keyRoot.shell.playerFocusMode
    }
    Loader {
        id: playerFrameLoader
        anchors.fill: parent
    }
    onTvFrameChanged: showFrame()
    onPlayerFrameShownChanged: showPlayerFrame()
    Component.onCompleted: {
        showFrame();
        showPlayerFrame();
    }
    function showFrame() {
        frameLoader.setSource(tvFrame ? "TvFrame.qml" : "DesktopFrame.qml", { shell: keyRoot.shell });
    }
    function showPlayerFrame() {
        if (playerFrameShown)
            playerFrameLoader.setSource("FullscreenPlayerFrame.qml", { shell: keyRoot.shell });
        else
            playerFrameLoader.source = "";
    }

    Connections {
        target: keyRoot.shell
        function onShellFocusRequested() { keyRoot.forceActiveFocus(); }
        function onContentFocusRequested() {
            // After the next frame, when the new screen is laid out; a frame
            // is asked for, as nothing else may change on screen.
            frameAfterNext.pending = true;
            if (keyRoot.Window.window)
                keyRoot.Window.window.update();
        }
        function onTvChromeRequested() { keyRoot.tvChromeRequested(); }
    }
    Connections {
        id: frameAfterNext
        property bool pending: false
        target: keyRoot.Window.window
        enabled: pending
        function onFrameSwapped() {
            frameAfterNext.pending = false;
            keyRoot.focusFirstContentControl();
        }
    }
    // If the focus ever falls out to the window itself (a disabled area took
    // it along), the shell takes it back so that keys keep arriving.
    Connections {
        target: keyRoot.Window.window
        function onActiveFocusItemChanged() {
            const w = keyRoot.Window.window;
            if (w && (!w.activeFocusItem || w.activeFocusItem === w.contentItem))
                Qt.callLater(() => keyRoot.forceActiveFocus());
        }
    }
}
