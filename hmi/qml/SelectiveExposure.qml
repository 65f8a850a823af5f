import QtQuick 2.9
import QtGraphicalEffects 1.0

// Tap-to-expose: the square whose picture the exposure loop measures.
Item {
    id: square
    objectName: "selectiveExposure"
    width: 75
    height: 75
    visible: false

    property int accessoryMode: 0
    // The main window's live-video container (picture and overlays).
    property var videoContainer: null
    property bool waitingToFinish: false
    signal processImage(var imgData)
    signal startSelectiveExposure()

    function processImageSquare() {
        roi.grabToImage(function(result) {
            square.processImage(result)
        }, Qt.size(75, 75))
    }
    function startSquareAnimation() {
        if (accessoryMode !== 1 && accessoryMode !== 3 && accessoryMode !== 4)
            return
        startSelectiveExposure()
        visible = true
        opening.start()
    }
    function finishDisplay() {
        if (opening.running)
            waitingToFinish = true
        else
            visible = false
    }
    onVisibleChanged: {
        if (!visible)
            waitingToFinish = false
    }

    // The picture under the square, the same pixels the user sees there.
    ShaderEffectSource {
        id: roi
        objectName: "exposureRegion"
        anchors.fill: parent
        sourceItem: square.videoContainer
        live: true
        // Measured, never drawn: the user sees the picture itself there.
        opacity: 0
        readonly property point origin: square.videoContainer && square.parent
                                        ? square.parent.mapToItem(square.videoContainer, square.x, square.y)
                                        : Qt.point(0, 0)
        sourceRect: Qt.rect(origin.x, origin.y, square.width, square.height)
    }

    Item {
        id: outline
        anchors.fill: parent
        transform: Scale {
            id: zoom
            origin.x: outline.width / 2
            origin.y: outline.height / 2
            xScale: 1.5
            yScale: 1.5
        }
        Rectangle {
            anchors.fill: parent
            color: "transparent"
            border.color: "yellow"
            border.width: 2
        }
        // Notches pointing inward at the middle of each side.
        Rectangle { x: (parent.width - 2) / 2; y: 0; width: 2; height: parent.width * 0.14; color: "yellow" }
        Rectangle { x: (parent.width - 2) / 2; y: parent.height - height; width: 2; height: parent.width * 0.14; color: "yellow" }
        Rectangle { x: 0; y: (parent.height - 2) / 2; width: parent.width * 0.14; height: 2; color: "yellow" }
        Rectangle { x: parent.width - width; y: (parent.height - 2) / 2; width: parent.width * 0.14; height: 2; color: "yellow" }
        Image {
            id: led
            x: parent.width - width / 2
            y: parent.height - height / 2
            width: 24
            height: 24
            sourceSize: Qt.size(32, 32)
            source: "qrc:///images/statusbar/Velquin_t5100_Statusbar-Icons_32px_LED.svg"
            visible: false
        }
        ColorOverlay {
            anchors.fill: led
            source: led
            color: "yellow"
        }
    }

    ParallelAnimation {
        id: opening
        alwaysRunToEnd: true
        NumberAnimation { target: zoom; property: "xScale"; from: 1.5; to: 1.0; duration: 75 }
        NumberAnimation { target: zoom; property: "yScale"; from: 1.5; to: 1.0; duration: 75 }
        onStopped: {
            if (square.waitingToFinish)
                square.visible = false
        }
    }
}
