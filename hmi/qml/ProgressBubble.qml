import QtQuick 2.6
import "."

// The elapsed time above the progress bar's end, pointing at it. Near either
// end of the bar the box stops and only the pointer moves.
Item {
    id: bubble
    property string text: "0:00"
    property real startX: 0
    property real stopX: 0
    property real targetX: 0
    property color bgColor: "black"
    readonly property real boxWd: 76
    readonly property real boxHt: 47
    readonly property real pointerSide: 20

    width: stopX - startX
    height: boxHt + pointerSide * Math.SQRT2 / 2
    clip: true

    // Box left and pointer centre, relative to the start.
    function layout(x) {
        if (x > stopX)
            return null
        if (x < startX + boxWd / 2)
            return { box: 0, pointer: x - startX }
        if (x > stopX - boxWd / 2)
            return { box: stopX - startX - boxWd, pointer: boxWd - (stopX - x) }
        return { box: x - startX - boxWd / 2, pointer: boxWd / 2 }
    }
    Component.onCompleted: place()
    onTargetXChanged: place()
    onStopXChanged: place()
    function place() {
        var at = layout(targetX)
        if (at === null)
            return
        box.x = at.box
        pointer.x = at.box + at.pointer - pointer.width / 2
    }

    Rect45 {
        id: pointer
        side: bubble.pointerSide
        y: bubble.boxHt - side / 2
        color: bubble.bgColor
    }
    Rectangle {
        id: box
        objectName: "bubbleBox"
        width: bubble.boxWd
        height: bubble.boxHt
        color: bubble.bgColor
        Text {
            anchors.centerIn: parent
            text: bubble.text
            font.bold: true
            font.pointSize: 16
            color: "white"
        }
    }
}
