import QtQuick 2.9
import "."

// A wheel of numbers five rows tall: an up arrow, the previous, current and
// next value, a down arrow. The arrows step through the list with wrap-around;
// each step slides by one row in 250 ms and then takes the new centre value.
Item {
    id: wheel
    property var model: []
    property int currentIndex: 0
    readonly property int count: model.length
    // The centre value; follows the model and the index.
    property int value: 0
    readonly property real rowHt: height / 5
    property real slide: 0
    property int pendingStep: 0

    function refreshValue() {
        var v = count > 0 ? model[Math.max(0, Math.min(count - 1, currentIndex))] : 0
        if (v !== value)
            value = v
    }
    onModelChanged: refreshValue()
    onCurrentIndexChanged: refreshValue()
    Component.onCompleted: refreshValue()

    function wrap(i) { return count > 0 ? ((i % count) + count) % count : 0 }
    function numberAt(offset) { return count > 0 ? model[wrap(currentIndex + offset)] : 0 }
    function indexOfValue(v) {
        for (var i = 0; i < count; ++i) {
            if (model[i] === v)
                return i
        }
        return -1
    }
    function step(direction) {
        if (slideAnimation.running || count === 0)
            return
        pendingStep = direction
        slideAnimation.to = -direction * rowHt
        slideAnimation.start()
    }

    Rectangle {
        anchors.fill: parent
        color: "black"
    }

    // The three number rows, with one more above and below for the slide.
    Item {
        id: numberArea
        y: wheel.rowHt
        width: wheel.width
        height: wheel.rowHt * 3
        clip: true
        Repeater {
            model: 5
            MorvNumberWheelEntry {
                width: numberArea.width
                height: wheel.rowHt
                y: (index - 1) * wheel.rowHt + wheel.slide
                number: wheel.numberAt(index - 2)
                isCentre: index === 2 && wheel.slide === 0
            }
        }
    }
    Repeater {
        model: 4
        Rectangle {
            y: (index + 1) * wheel.rowHt - 1
            width: wheel.width
            height: 2
            color: "grey"
        }
    }

    NumberAnimation {
        id: slideAnimation
        target: wheel
        property: "slide"
        from: 0
        duration: 250
        onStopped: {
            wheel.slide = 0
            wheel.currentIndex = wheel.wrap(wheel.currentIndex + wheel.pendingStep)
        }
    }

    Item {
        objectName: "wheelUp"
        width: wheel.width
        height: wheel.rowHt
        Image {
            anchors.centerIn: parent
            width: 48
            height: 48
            sourceSize: Qt.size(48, 48)
            rotation: 90
            source: "qrc:///images/Velquin_t5100_Icons_96px_Back.svg"
        }
        MouseArea {
            anchors.fill: parent
            onPressed: wheel.step(-1)
        }
    }
    Item {
        objectName: "wheelDown"
        y: wheel.rowHt * 4
        width: wheel.width
        height: wheel.rowHt
        Image {
            anchors.centerIn: parent
            width: 48
            height: 48
            sourceSize: Qt.size(48, 48)
            rotation: 270
            source: "qrc:///images/Velquin_t5100_Icons_96px_Back.svg"
        }
        MouseArea {
            anchors.fill: parent
            onPressed: wheel.step(1)
        }
    }
}
