import QtQuick
import QtQuick.Controls.Basic
import Korvu

// Speaker icon and a 0–100 slider bound to the player's volume.
Item {
    id: volume
    property var player: null
    property bool compact: false
    readonly property real level: Math.max(0, Math.min(100, player && player.volume !== undefined ? player.volume : 0))

    implicitWidth: compact ? 110 : 128
    implicitHeight: 36

    Text {
        id: speaker
        objectName: "speakerIcon"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        text: volume.level === 0 ? "volume_off" : "volume_up"
        font.family: Theme.iconFont
        font.pixelSize: 20
        color: Theme.text
    }
    PlayerSlider {
        objectName: "volumeSlider"
        anchors.left: speaker.right
        anchors.leftMargin: 4
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        from: 0
        to: 100
        value: volume.level
        enabled: volume.player !== null
        onMoved: volume.player.setVolume(value)
    }
}
