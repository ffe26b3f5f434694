import QtQuick

// Slides `list` to a row in 280 ms with an ease-out curve, held within the
// list's scroll limits: `centre` puts the part of the row that `anchorOf`
// returns (the row itself unless told otherwise) in the middle of the
// viewport; `reveal` scrolls only as far as needed to show the whole row.
NumberAnimation {
    id: slide
    property ListView list
    property var anchorOf: row => row

    // Both return false when the row is out of range or could not be built.
    function centre(index) {
        return slideTo(index, ListView.Center);
    }
    function reveal(index) {
        return slideTo(index, ListView.Contain);
    }

    function slideTo(index, mode) {
        if (!list || index < 0 || index >= list.count)
            return false;
        stop();
        const from = list.contentY;
        // Builds and places the row, so that it can be measured.
        list.positionViewAtIndex(index, mode);
        const row = list.itemAtIndex(index);
        let to = list.contentY;
        if (row && mode === ListView.Center) {
            const anchor = anchorOf(row);
            const anchorCentre = row.y + anchor.mapToItem(row, 0, 0).y + anchor.height / 2;
            const lowest = list.originY - list.topMargin;
            const highest = Math.max(lowest, list.originY + list.contentHeight + list.bottomMargin - list.height);
            to = Math.max(lowest, Math.min(highest, anchorCentre - list.height / 2));
        }
        list.contentY = from;
        slide.to = to;
        slide.restart();
        return row !== null;
    }

    target: list
    property: "contentY"
    duration: 280
    easing.type: Easing.OutCubic
}
