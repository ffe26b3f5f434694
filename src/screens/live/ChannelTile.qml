import QtQuick
import Korvu
import "../common/RemoteActivate.js" as RemoteActivate

// One live channel: logo, name and "category · #id". A tap or remote
// activation plays it when `playOnTap`, otherwise only previews it.
Rectangle {
    id: tile
    property var streamId
    property string name
    property string image
    property string categoryText
    property bool selected: false
    property bool tv: false
    property bool playOnTap: true
    signal played()
    signal previewed()

    readonly property string subtitle: (categoryText !== "" ? categoryText + " · #" : "#") + streamId

    function activate() {
        playOnTap ? played() : previewed();
    }

    implicitHeight: Math.max(logo.height, texts.implicitHeight) + (tv ? 12 : 20)
    radius: tv ? 10 : 14
    color: selected ? Theme.raised : Theme.surface
    border.width: selected ? 2 : 1
    border.color: selected ? Theme.accent : "transparent"
    Behavior on color { ColorAnimation { duration: 200 } }
    // On the television the shell's selection, not the focus, walks the
    // channels: a focused tile would keep OK for itself.
    activeFocusOnTab: !tv
    Keys.onPressed: event => {
        if (RemoteActivate.isActivation(event)) {
            tile.activate();
            event.accepted = true;
        }
    }

    Logo {
        id: logo
        anchors.left: parent.left
        anchors.leftMargin: tile.tv ? 10 : 14
        anchors.verticalCenter: parent.verticalCenter
        source: tile.image
        fallbackIcon: "live_tv"
        size: tile.tv ? 24 : 48
    }
    Column {
        id: texts
        anchors.left: logo.right
        anchors.leftMargin: tile.tv ? 8 : 14
        anchors.right: parent.right
        anchors.rightMargin: tile.tv ? 10 : 14
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        Text {
            objectName: "channelName"
            width: parent.width
            text: tile.name
            color: Theme.text
            font.pixelSize: tile.tv ? 13 : 15
            font.bold: true
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Text {
            objectName: "channelSubtitle"
            width: parent.width
            text: tile.subtitle
            color: Theme.mutedText
            font.pixelSize: tile.tv ? 11 : 13
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
    }

    TapHandler {
        onTapped: tile.activate()
    }
    EnsureVisibleWhenSelected {
        target: tile
        selected: tile.selected
    }
}
