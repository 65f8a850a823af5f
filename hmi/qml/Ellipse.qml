import QtQuick 2.6

// A drawn circle. While drawn it stays centred on its centre point; the first
// touch afterwards frees it and drags it.
Rectangle {
    id: ellipse
    property color circleColor: "red"
    property Item midPoint: null

    width: 200
    height: 200
    color: "transparent"
    border.width: 4
    border.color: circleColor
    visible: false
    anchors.centerIn: midPoint

    function release() { anchors.centerIn = undefined }

    MouseArea {
        anchors.fill: parent
        drag.target: ellipse
        onPressed: ellipse.release()
    }
}
