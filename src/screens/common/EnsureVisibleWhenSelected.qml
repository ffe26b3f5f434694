import QtQuick
import QtQuick.Window

// Keeps `target` in view inside its enclosing Flickable (a list) while
// `selected`: after the next frame the list scrolls just far enough to show
// it. Nothing happens when the target is hidden or has no size yet.
Item {
    id: keeper
    property Item target: parent
    property bool selected: false

    function enclosingFlickable() {
        for (let item = target ? target.parent : null; item; item = item.parent) {
            if (item.contentY !== undefined && item.flicking !== undefined)
                return item;
        }
        return null;
    }

    function reveal() {
        const list = enclosingFlickable();
        if (!selected || !list || !target.visible || target.height <= 0)
            return;
        const top = target.mapToItem(list.contentItem, 0, 0).y;
        const bottom = top + target.height;
        let to = list.contentY;
        if (top < list.contentY)
            to = top;
        else if (bottom > list.contentY + list.height)
            to = bottom - list.height;
        const lowest = list.originY - list.topMargin;
        const highest = Math.max(lowest, list.originY + list.contentHeight + list.bottomMargin - list.height);
        to = Math.max(lowest, Math.min(highest, to));
        if (to === list.contentY)
            return;
        scroll.target = list;
        scroll.to = to;
        scroll.restart();
    }

    // Set when the target becomes selected; the scroll waits for the next
    // drawn frame, when the list has laid the target out.
    property bool pending: selected

    width: 0
    height: 0
    onSelectedChanged: pending = selected

    Connections {
        target: keeper.Window.window
        enabled: keeper.pending
        function onFrameSwapped() {
            keeper.pending = false;
            keeper.reveal();
        }
    }

    NumberAnimation {
        id: scroll
        property: "contentY"
        duration: 160
        easing.type: Easing.OutCubic
    }
}
