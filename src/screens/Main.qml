import QtQuick
import QtQuick.Controls.Basic
import Korvu

ApplicationWindow {
    id: window
    objectName: "mainWindow"
    title: "Korvu IPTV"
    width: 1440
    height: 900
    visible: true
    color: Theme.background

    DesktopFrame {
        anchors.fill: parent
    }
}
