import QtQuick
import Korvu
import "GuideText.js" as GuideText

// The nine guide days, from a week ago to tomorrow, as chips; the shown day is
// selected and a tap chooses another.
Rectangle {
    id: strip
    property int dayOffset: 0
    // "Now" for the chip labels, as milliseconds since the epoch.
    property double nowMs: Date.now()
    signal dayChosen(int offset)

    readonly property var offsets: [-7, -6, -5, -4, -3, -2, -1, 0, 1]

    implicitHeight: 58
    radius: 8
    color: Theme.surface
    border.width: 1
    border.color: Theme.outline
    clip: true

    ListView {
        id: days
        objectName: "dayList"
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        orientation: ListView.Horizontal
        spacing: 8
        boundsBehavior: Flickable.StopAtBounds
        model: strip.offsets
        delegate: Item {
            required property int modelData
            width: Math.abs(modelData) <= 1 ? 96 : 78
            height: days.height
            CategoryChipButton {
                objectName: "dayChip_" + parent.modelData
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                label: GuideText.formatGuideDayTab(parent.modelData, strip.nowMs)
                selected: parent.modelData === strip.dayOffset
                onClicked: strip.dayChosen(parent.modelData)
            }
        }
    }
}
