import QtQuick
import QtQuick.Controls.Basic
import Korvu

// One section entry of the sidebar. Current or highlighted items are filled,
// with an accent icon and bold text; a highlighted item has a full accent
// border, a current-only item a fainter one.
ItemDelegate {
    id: item
    property string iconName
    property string label
    property int section
    property bool current: false
    readonly property bool emphasised: current || highlighted
    signal activated(int section)

    objectName: "navItem_" + section
    height: 46
    focusPolicy: Qt.NoFocus
    onClicked: activated(section)
    Keys.onPressed: event => {
        if ([Qt.Key_Select, Qt.Key_Enter, Qt.Key_Return, Qt.Key_Space].includes(event.key)) {
            activated(section);
            event.accepted = true;
        }
    }

    // In menu mode the highlighted entry scrolls into view.
    EnsureVisibleWhenSelected {
        target: item
        selected: item.highlighted
    }

    background: Rectangle {
        radius: 12
        color: item.emphasised ? Theme.raised : (item.hovered ? Qt.rgba(1, 1, 1, 0.04) : "transparent")
        border.width: item.highlighted || item.current || item.visualFocus ? 1 : 0
        border.color: item.highlighted || item.visualFocus ? Theme.accent : Qt.rgba(0.27, 0.78, 0.95, 0.45)
    }
    contentItem: Row {
        spacing: 14
        leftPadding: 6
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: item.iconName
            font.family: Theme.iconFont
            font.pixelSize: 22
            color: item.emphasised ? Theme.accent : Theme.mutedText
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: item.label
            font.pixelSize: 15
            font.bold: item.emphasised
            color: item.current ? "white" : Theme.mutedText
        }
    }
}
