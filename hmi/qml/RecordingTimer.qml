import QtQuick 2.9

// Elapsed time of the running recording, with a blinking red dot.
Rectangle {
    id: timer
    objectName: "recordingTimer"
    width: 120
    height: 60
    color: "#80000000"
    visible: isRunning

    property bool isRunning: false
    property double startTime: 0
    property int ticks: 0

    function pad(n) { return n < 10 ? "0" + n : String(n) }
    function elapsedText() {
        var seconds = Math.round((Date.now() - startTime) / 1000)
        return pad(Math.floor(seconds / 60)) + ":" + pad(seconds % 60)
    }

    onIsRunningChanged: {
        if (isRunning) {
            label.text = "00:00"
            startTime = Date.now()
            ticks = 0
            dot.visible = true
        }
    }

    Row {
        anchors.centerIn: parent
        spacing: 8
        Rectangle {
            id: dot
            anchors.verticalCenter: parent.verticalCenter
            width: 15
            height: 15
            radius: 7.5
            color: "#e60000"
        }
        Text {
            id: label
            objectName: "recordingTime"
            anchors.verticalCenter: parent.verticalCenter
            color: "white"
            font.pointSize: 18
            text: "00:00"
        }
    }
    Timer {
        interval: 250
        repeat: true
        running: timer.isRunning
        onTriggered: {
            label.text = timer.elapsedText()
            if (++timer.ticks % 4 === 0)
                dot.visible = !dot.visible
        }
    }
}
