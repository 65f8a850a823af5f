import QtQuick 2.9

// The capture button: photo, start or stop, by the capture mode.
Item {
    id: capture
    property int imgCapBtnId: 0
    property int vidStartBtnId: 0
    property int vidStopBtnId: 0
    property bool isEnabled: false
    property int currentCaptureMode: 0
    property var buttonClickFn

    function imageName() {
        var name = currentCaptureMode === 0 ? "PhotoCaptureButton"
                 : currentCaptureMode === 2 ? "VideoCaptureButton" : "VideoCaptureButtonRecord"
        return "qrc:/images/" + name + (isEnabled ? "" : "_disabled") + ".svg"
    }
    function pressedId() {
        switch (currentCaptureMode) {
        case 0: return imgCapBtnId
        case 2: return vidStartBtnId
        case 3: return vidStopBtnId
        default: return 0
        }
    }

    Image {
        objectName: "captureImage"
        anchors.centerIn: parent
        width: 140
        height: 140
        sourceSize: Qt.size(140, 140)
        source: capture.imageName()
    }
    MouseArea {
        anchors.fill: parent
        onPressed: {
            if (capture.isEnabled && typeof capture.buttonClickFn === "function")
                capture.buttonClickFn(capture.pressedId())
        }
    }
}
