import QtQuick 2.6

// A drawn arrow: a bar turned about its start, with its head at the far end.
Rectangle {
    id: line
    property color lineColor: "red"
    property real angleView: 0
    readonly property int headThickness: 5

    width: 0
    height: 6
    color: lineColor
    antialiasing: true
    transform: Rotation { origin.x: 0; origin.y: 0; angle: line.angleView }

    // The head: a bar straight on and two bars turned about the tip.
    Item {
        x: line.width
        y: line.height / 2
        Rectangle {
            x: -15
            y: -line.headThickness / 2
            width: 30
            height: line.headThickness
            color: line.lineColor
            antialiasing: true
        }
        Rectangle {
            x: -10
            y: -line.headThickness / 2
            width: 25
            height: line.headThickness
            color: line.lineColor
            antialiasing: true
            transform: Rotation { origin.x: 25; origin.y: line.headThickness / 2; angle: 45 }
        }
        Rectangle {
            x: -10
            y: -line.headThickness / 2
            width: 25
            height: line.headThickness
            color: line.lineColor
            antialiasing: true
            transform: Rotation { origin.x: 25; origin.y: line.headThickness / 2; angle: -45 }
        }
    }
    // A handle large enough for a finger.
    MouseArea {
        width: 200
        height: 200
        anchors.centerIn: parent
        drag.target: line
    }
}
