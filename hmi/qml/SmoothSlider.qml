import QtQuick 2.9

// A slider from 1 to numPositions that always stands on a step. A press
// anywhere on the widened touch band jumps to that step and drags on.
Item {
    id: slider
    property int numPositions: 5
    property int value: 1
    property color enColor: "white"
    property color disColor: "grey"
    property int markerHt: 19
    property int handleSize: 27
    readonly property bool pressed: touch.pressed
    readonly property real stepWd: numPositions > 1 ? width / (numPositions - 1) : width
    readonly property int shownValue: Math.max(1, Math.min(numPositions, value))

    // A move made by the user, while pressed.
    signal moved(int position)

    height: markerHt

    function xOf(position) { return numPositions > 1 ? (position - 1) * stepWd : 0 }
    function stepAt(px) {
        if (numPositions <= 1)
            return 1
        return Math.max(1, Math.min(numPositions, Math.round(px / stepWd) + 1))
    }

    Rectangle {
        id: filledSlot
        height: 3
        anchors.verticalCenter: parent.verticalCenter
        width: slider.xOf(slider.shownValue)
        color: slider.enColor
    }
    Rectangle {
        height: 3
        anchors.verticalCenter: parent.verticalCenter
        x: filledSlot.width
        width: slider.width - x
        color: slider.disColor
    }
    Repeater {
        model: slider.numPositions
        Rectangle {
            width: 3
            height: slider.markerHt
            x: slider.xOf(index + 1) - width / 2
            color: index + 1 <= slider.shownValue ? slider.enColor : slider.disColor
        }
    }
    Rectangle {
        id: handle
        objectName: "sliderHandle"
        width: slider.handleSize
        height: width
        radius: width / 2
        x: slider.xOf(slider.shownValue) - width / 2
        anchors.verticalCenter: parent.verticalCenter
        color: slider.enColor
    }

    MouseArea {
        id: touch
        objectName: "sliderTouch"
        x: -slider.stepWd / 2
        width: slider.width + slider.stepWd
        height: slider.height * 5.5
        anchors.verticalCenter: parent.verticalCenter
        function follow(px) {
            var step = slider.stepAt(px + x)
            if (step !== slider.value) {
                slider.value = step
                slider.moved(step)
            }
        }
        onPressed: follow(mouse.x)
        onPositionChanged: if (pressed) follow(mouse.x)
    }
}
