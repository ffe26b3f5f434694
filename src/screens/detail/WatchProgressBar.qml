import QtQuick
import Korvu

// How much of a title was watched: nothing at 0, full once seen.
Rectangle {
    id: bar
    objectName: "watchProgressBar"
    property real fraction: 0
    property bool seen: false
    property bool thin: false
    readonly property real filled: seen ? 1 : Math.max(0, Math.min(1, fraction))

    visible: fraction > 0
    implicitHeight: thin ? 3 : 4
    radius: height / 2
    color: thin ? Qt.rgba(0, 0, 0, 0.45) : Theme.outline

    Rectangle {
        objectName: "watchProgressFill"
        width: parent.width * bar.filled
        height: parent.height
        radius: parent.radius
        color: Theme.accent
    }
}
