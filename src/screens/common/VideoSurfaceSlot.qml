import QtQuick
import Korvu

// The video area of a player view. While `active`, the window's one video
// surface (KorvuNativeShell.videoController) is moved in here and fills it;
// when the slot goes inactive or away, the surface returns to its place in the
// window, where it keeps its render context alive.
Item {
    id: slot

    property bool active: false

    readonly property Item surface: KorvuNativeShell.videoController

    function claim() {
        if (!surface)
            return
        if (active && visible) {
            surface.parent = slot
            surface.anchors.fill = slot
        } else if (surface.parent === slot) {
            surface.parent = surface.home
            surface.anchors.fill = surface.home
        }
    }

    onActiveChanged: claim()
    onVisibleChanged: claim()
    onSurfaceChanged: claim()
    Component.onCompleted: claim()
    Component.onDestruction: {
        active = false
        claim()
    }
}
