import QtQuick
import Korvu

// A ring of dots whose bright dot steps round ten times a second, the dots
// behind it fading. Stepped on purpose: every change redraws the whole window,
// and the style's spinner, turned at the display's rate on the render thread,
// kept that thread drawing for the whole of a load wherever a frame is dear
// (a software renderer takes 10-25 ms for one), so each change the loaded
// lists made to the window waited for it. Ten frames a second leave it idle.
Item {
    id: spinner
    property bool running: true
    property color color: Theme.accent
    readonly property int dotCount: 8
    // The dot drawn brightest.
    property int litDot: 0
    readonly property bool stepping: stepTimer.running

    implicitWidth: 24
    implicitHeight: 24

    function step() {
        litDot = (litDot + 1) % dotCount;
    }

    Timer {
        id: stepTimer
        interval: 100
        repeat: true
        running: spinner.running && spinner.visible
        onTriggered: spinner.step()
    }

    Repeater {
        model: spinner.dotCount
        Rectangle {
            required property int index
            readonly property real angle: 2 * Math.PI * index / spinner.dotCount
            readonly property real orbit: (Math.min(spinner.width, spinner.height) - width) / 2
            // Steps since this dot was the bright one.
            readonly property int age: (spinner.litDot - index + spinner.dotCount) % spinner.dotCount

            width: Math.max(3, Math.min(spinner.width, spinner.height) * 0.22)
            height: width
            radius: width / 2
            x: spinner.width / 2 + orbit * Math.sin(angle) - width / 2
            y: spinner.height / 2 - orbit * Math.cos(angle) - height / 2
            color: spinner.color
            opacity: 1 - 0.8 * age / (spinner.dotCount - 1)
        }
    }
}
