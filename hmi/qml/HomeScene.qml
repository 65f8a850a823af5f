import QtQuick 2.9
import "."

// The live view: status bar, toolbar, capture feedback, manual exposure and
// the locator's overlays over the picture of the main window.
Rectangle {
    id: homeScene
    objectName: "homeScene"
    color: accessoryMode === 2 || accessoryMode === 5 ? "#404040" : "transparent"

    property string flashFileName: ""
    property bool displayPhotoFlash: false
    property int accessoryMode: 0
    property int sonakPosition: 1
    property int sonakSigStrengthPct: 25
    property string reelDistance: ""
    property bool displayManualExposSlider: false
    property bool pinCaptureButton: false
    // Shown for a while when a capture was refused for want of a file name.
    property alias captureRefused: captureRefusedNotice.shown
    property int animLength: 350
    readonly property int eSONAK_POS_LEFT: 0
    readonly property int eSONAK_POS_CENTER: 1
    readonly property int eSONAK_POS_RIGHT: 2
    // Set by the main window: the tap-to-expose square and the edges of its
    // picture overlays, between which the exposure slider lies.
    property var exposureSquare: null
    property int sliderLeft: 299
    property int sliderRight: 880
    signal buttonClick(int btnId)
    signal clockRefreshed()

    readonly property bool sonakMode: accessoryMode === 2 || accessoryMode === 5
    readonly property real toolbarTop: bottomToolbar.y + bottomToolbar.topYvalue

    function getAccessoryModeString() {
        switch (accessoryMode) {
        case 0: return "None"
        case 1: return "Quell Module"
        case 2: return "SONAK"
        case 3: return "Kelda DIN9"
        case 4: return "Kelda Wifi"
        case 5: return "Kelda Wifi w SONAK"
        default: return "???"
        }
    }
    function toggleToolbars() {
        bottomToolbar.isShowing = !bottomToolbar.isShowing
        topStatusbar.isShowing = bottomToolbar.isShowing
    }
    function showCaptureRefused() {
        captureRefusedNotice.show()
    }
    function restartAutoHideTimer() {
        if (autoHide.running)
            autoHide.restart()
    }

    Timer {
        id: autoHide
        interval: 3000
        onTriggered: {
            bottomToolbar.isShowing = false
            topStatusbar.isShowing = false
        }
    }

    RecordingTimer {
        id: recordingTimer
        objectName: "recordingTimer"
        x: homeScene.width * 3 / 4 - width / 2
        y: homeScene.height - 40 - height
        z: 1
    }

    Toolbar {
        id: bottomToolbar
        objectName: "bottomToolbar"
        width: homeScene.width
        anchors.bottom: parent.bottom
        accessoryMode: homeScene.accessoryMode
        pinCaptureButton: homeScene.accessoryMode === 2 || homeScene.pinCaptureButton
        hideModeButton: homeScene.sonakMode
    }

    StatusBar {
        id: topStatusbar
        objectName: "topStatusbar"
        property bool isShowing: true
        width: homeScene.width
        y: isShowing ? 0 : -(height + bezelOffset)
        accessoryMode: homeScene.accessoryMode
        onClockRefreshed: homeScene.clockRefreshed()
        Behavior on y { NumberAnimation { duration: homeScene.animLength } }
    }

    // Tap: show or hide the bars. Press and hold: the exposure square.
    MouseArea {
        id: touchArea
        objectName: "liveViewTouchArea"
        y: Math.max(0, topStatusbar.y + topStatusbar.height)
        width: homeScene.width
        height: (bottomToolbar.isShowing ? bottomToolbar.y : homeScene.height) - y
        visible: !bottomToolbar.isLocked
        property point pressPoint
        property bool held: false

        onPressed: {
            pressPoint = Qt.point(mouse.x, mouse.y)
            held = false
            holdTimer.restart()
        }
        onReleased: {
            if (holdTimer.running) {
                holdTimer.stop()
                homeScene.toggleToolbars()
            }
        }
        onCanceled: holdTimer.stop()

        Timer {
            id: holdTimer
            interval: 300
            onTriggered: {
                var square = homeScene.exposureSquare
                if (!square)
                    return
                var at = touchArea.mapToItem(square.parent, touchArea.pressPoint.x, touchArea.pressPoint.y)
                square.x = at.x - square.width / 2
                square.y = at.y - square.height / 2
                square.startSquareAnimation()
            }
        }
    }

    // The reel's meter read-out: a tap asks whether to zero the counter.
    MouseArea {
        objectName: "meterZeroArea"
        x: 870
        y: 35
        width: 125
        height: 80
        visible: homeScene.accessoryMode === 3 || homeScene.accessoryMode === 4
        onClicked: topStatusbar.zeroMeterCounter()
    }

    ManualExposure {
        id: manualExposure
        objectName: "manualExposure"
        x: homeScene.sliderLeft
        y: topStatusbar.height
        width: homeScene.sliderRight - homeScene.sliderLeft
        visible: homeScene.displayManualExposSlider
        onSliderPressed: {
            if (homeScene.exposureSquare)
                homeScene.exposureSquare.finishDisplay()
        }
    }

    PhotoPreview {
        id: photoPreview
        objectName: "photoPreview"
        x: 0
        y: topStatusbar.height
        width: homeScene.width / 4
        height: homeScene.height / 4
        onButtonClick: homeScene.buttonClick(btnId)
    }

    // The locator's view: line position, crosshair and signal strength.
    Item {
        objectName: "sonakOverlays"
        anchors.fill: parent
        visible: homeScene.sonakMode

        Image {
            id: crosshair
            objectName: "sonakCrosshair"
            width: 200
            height: 200
            sourceSize: Qt.size(200, 200)
            x: (homeScene.width - width) / 2
            y: (homeScene.toolbarTop - height) / 2
            source: "qrc:///images/icon-t5100-SONAK-crosshair.svg"
        }
        SonakCross {
            objectName: "sonakCross"
            x: homeScene.width * (homeScene.sonakPosition === homeScene.eSONAK_POS_LEFT ? 0.25
                                : homeScene.sonakPosition === homeScene.eSONAK_POS_RIGHT ? 0.75 : 0.5) - width / 2
            y: crosshair.y + crosshair.height / 2 - height / 2
        }
        Text {
            objectName: "sonakSigStrengthPct"
            width: 190
            height: 44
            x: homeScene.width - 108 - width
            y: topStatusbar.height + 26
            horizontalAlignment: Text.AlignRight
            text: homeScene.sonakSigStrengthPct
            color: "#e60000"
            font.pointSize: 44
            font.bold: true
        }
        Rectangle {
            id: strengthBar
            objectName: "sonakStrengthBar"
            readonly property int pct: homeScene.sonakSigStrengthPct
            width: pct >= 0 && pct <= 100 ? homeScene.width * pct / 100 : 0
            height: 20
            x: (homeScene.width - width) / 2
            y: homeScene.toolbarTop - height
            color: "#40ffffff"
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: Math.max(0, (19 * strengthBar.y - 3826) / 205)
                color: "#e60000"
            }
        }
    }

    // A photo or recording the card gave no file name for is not taken.
    CaptureRefusedNotice {
        id: captureRefusedNotice
        objectName: "captureRefusedNotice"
        textObjectName: "captureRefusedText"
    }

    // The photo's flash: black for a moment, then the preview.
    Rectangle {
        objectName: "photoFlash"
        anchors.fill: parent
        z: 10
        color: "black"
        visible: homeScene.displayPhotoFlash
        MouseArea { anchors.fill: parent }
        onVisibleChanged: {
            if (visible) {
                photoPreview.source = homeScene.flashFileName
                flashTimer.restart()
            }
        }
        Timer {
            id: flashTimer
            interval: 100
            onTriggered: {
                homeScene.displayPhotoFlash = false
                photoPreview.startAnimation()
            }
        }
    }
}
