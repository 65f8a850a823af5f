import QtQuick 2.6

// The bulge at a screen edge while a finger drags towards the other side:
// half an ellipse, as wide as the indicator, centred on its edge.
Canvas {
    id: indicator
    property color fillColor: "#70FFFFFF"
    property bool onLeftEdge: true

    onWidthChanged: requestPaint()
    onHeightChanged: requestPaint()
    onPaint: {
        var ctx = getContext("2d")
        ctx.reset()
        if (width <= 0 || height <= 0)
            return
        ctx.fillStyle = fillColor
        ctx.beginPath()
        ctx.ellipse(onLeftEdge ? -width / 2 : width / 2, 0, width, height)
        ctx.fill()
    }
}
