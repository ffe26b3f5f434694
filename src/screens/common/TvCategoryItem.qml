import QtQuick
import Korvu
import "RemoteActivate.js" as RemoteActivate

// One entry of the television category list; the selected one has an accent
// bar on its left.
Rectangle {
    id: item
    property string label
    property bool selected: false
    signal activated()

    implicitHeight: text.implicitHeight + 20
    color: selected ? Theme.raised : "transparent"
    // Not a focus stop: on the television the remote's OK belongs to the
    // shell's selection in the channel list, which a focused category would
    // take for itself. The categories are chosen by pointer.
    activeFocusOnTab: false
    Keys.onPressed: event => {
        if (RemoteActivate.isActivation(event)) {
            item.activated();
            event.accepted = true;
        }
    }

    Rectangle {
        visible: item.selected
        width: 3
        height: parent.height
        color: Theme.accent
    }
    Text {
        id: text
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 14
        anchors.rightMargin: 10
        text: item.label
        color: item.selected ? Theme.text : Theme.mutedText
        font.pixelSize: 13
        font.bold: item.selected
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
    }
    TapHandler {
        onTapped: item.activated()
    }
}
