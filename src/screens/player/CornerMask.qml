import QtQuick
import Korvu

// Paints the page colour outside a rounded corner, so that content drawn as a
// plain rectangle (the video picture) shows a rounded corner on the page.
Canvas {
    id: mask
    property real radius: 18
    // Which corner: both flags false is the top-left one.
    property bool atRight: false
    property bool atBottom: false
    property color color: Theme.background

    width: radius
    height: radius
    onColorChanged: requestPaint()
    onPaint: {
        const ctx = getContext("2d");
        ctx.reset();
        const cornerX = atRight ? width : 0;
        const cornerY = atBottom ? height : 0;
        const centreX = atRight ? 0 : width;
        const centreY = atBottom ? 0 : height;
        ctx.fillStyle = mask.color;
        ctx.beginPath();
        ctx.moveTo(cornerX, cornerY);
        ctx.lineTo(centreX, cornerY);
        ctx.arcTo(cornerX, cornerY, cornerX, centreY, radius);
        ctx.closePath();
        ctx.fill();
    }
}
