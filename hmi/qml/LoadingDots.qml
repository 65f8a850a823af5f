import QtQuick 2.9
import QtGraphicalEffects 1.0

// Eight dots turned a step at a time.
Item {
    id: dots
    property bool running: visible
    property color tint: "transparent"
    width: 100
    height: 100

    Image {
        id: image
        anchors.fill: parent
        source: "qrc:/images/loadingDots.svg"
        sourceSize: Qt.size(width, height)
        rotation: 360
        visible: dots.tint.a === 0
    }
    ColorOverlay {
        anchors.fill: image
        source: image
        rotation: image.rotation
        color: dots.tint
        visible: dots.tint.a !== 0
    }
    Timer {
        interval: 150
        repeat: true
        running: dots.running
        onTriggered: image.rotation = image.rotation <= 45 ? 360 : image.rotation - 45
    }
}
