import QtQuick
import Korvu

// One section of the television top bar: its label, bright and bold when
// highlighted or current, over an underline that is accent when highlighted,
// half accent when only current, and absent otherwise.
Item {
    id: item
    property string label
    property bool highlighted: false
    property bool current: false
    signal activated()

    implicitWidth: text.implicitWidth + 28
    implicitHeight: 46

    Text {
        id: text
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -3
        text: item.label
        color: item.highlighted || item.current ? Theme.text : Theme.mutedText
        font.pixelSize: 15
        font.bold: item.highlighted || item.current
    }
    Rectangle {
        objectName: "underline"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: text.bottom
        anchors.topMargin: 4
        height: 2.5
        radius: 1.25
        width: item.highlighted || item.current ? 22 : 0
        color: item.highlighted ? Theme.accent : Qt.rgba(0.27, 0.78, 0.95, 0.5)
        Behavior on width { NumberAnimation { duration: 140 } }
    }
    TapHandler {
        onTapped: item.activated()
    }
}
