import QtQuick
import Korvu

// A grid of poster cards in exactly `columns` columns, so that the shell's
// vertical key step lands on the card below. Cards are at most 210 wide
// (170 compact), with 18 (12) between columns and 20 (14) between rows,
// 28 (16) around. The selected card is kept in view. Only the rows in view
// have delegates.
GridView {
    id: grid
    property int columns: 1
    property bool compact: false
    property int selection: -1
    property real cardHeight: 332

    readonly property real columnGap: compact ? 12 : 18
    readonly property real rowGap: compact ? 14 : 20
    readonly property real margin: compact ? 16 : 28
    readonly property real cardWidth: Math.max(0, Math.min(compact ? 170 : 210, cellWidth - columnGap))

    clip: true
    boundsBehavior: Flickable.StopAtBounds
    leftMargin: margin
    rightMargin: margin
    topMargin: margin
    bottomMargin: margin
    // The view fits as many whole cells as the width inside the margins
    // holds; whole pixels keep rounding from costing a column.
    cellWidth: Math.max(1, Math.floor((width - 2 * margin) / Math.max(1, columns)))
    cellHeight: cardHeight + rowGap
    cacheBuffer: cellHeight
    highlightFollowsCurrentItem: false
    keyNavigationEnabled: false
    activeFocusOnTab: false

    function reveal() {
        if (selection >= 0 && selection < count)
            positionViewAtIndex(selection, GridView.Contain);
    }
    onSelectionChanged: reveal()
    onCountChanged: reveal()
}
