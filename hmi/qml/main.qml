import QtQuick 2.9
import QtQuick.Window 2.2
import QtQuick.Controls 2.2
import VideoItem 1.0
import "."

Item {
    // A window declared under an Item waits to be shown until that Item is in
    // a window, which this one never is: show it once everything is complete.
    Component.onCompleted: window.visibility = "FullScreen"

    ApplicationWindow {
        id: window
        objectName: "parentForm"
        flags: Qt.FramelessWindowHint
        visibility: "FullScreen"
        color: "black"
        visible: true
        // The panel's size where no window manager makes the window full screen.
        width: screenWidth
        height: screenHeight

        // The panel's true size; the window may be larger on a desktop.
        property int screenWidth: 1024
        property int screenHeight: 600
        property int sceneWidth: screenWidth
        property int sceneHeight: screenHeight - 2 * bezelOffset
        property int menuRowHt: sceneHeight / 6
        property double videoScaleFactor: 1
        property bool isUSBConnected: false
        property double rotationRoll: 0
        property double rotationPitch: 0
        property bool showShutdownSplash: false
        property bool hasTimeStamp: false
        property int accessoryMode: 0

        property int timeStampX: 97
        property int timeStampY: 40
        property int timeStampWidth: 202
        property int timeStampHeight: 35
        property int meterStampX: 880
        property int meterStampY: 34
        property int statusBarHeight: 35

        signal buttonClick(int btnId)
        signal thumbComplete(string path)

        // The live view with its overlays, grabbed at 1920 x 1080 into a file
        // (the format follows the name). The grab completes after the next
        // rendering; a thumbnail reports its file, or an empty path.
        function captureThumb(path) {
            var started = videoPlayerContainer.grabToImage(function(result) {
                window.thumbComplete(result.saveToFile(path) ? path : "")
            }, Qt.size(1920, 1080))
            if (!started)
                window.thumbComplete("")
        }
        // A photo reports when its file is written, or that it was not.
        signal imageSaved(string path, bool ok)
        function saveImage(path) {
            var started = videoPlayerContainer.grabToImage(function(result) {
                window.imageSaved(path, result.saveToFile(path))
            }, Qt.size(1920, 1080))
            if (!started)
                window.imageSaved(path, false)
        }

        Rectangle {
            id: videoPlayerContainer
            objectName: "videoPlayerContainer"
            width: window.width
            height: window.height
            anchors.centerIn: parent
            color: "transparent"
            clip: true

            // The scene's area inside the container.
            readonly property int sceneX: (width - window.sceneWidth) / 2
            readonly property int sceneY: (height - window.sceneHeight) / 2

            // The live picture.
            VideoItem {
                id: videoPlayer
                objectName: "videoPlayer"
                surface: videoSurface
                width: window.sceneWidth * window.videoScaleFactor
                height: window.sceneHeight * window.videoScaleFactor
                anchors.centerIn: parent
                rotation: window.rotationRoll
            }

            Item {
                id: timeStamp
                objectName: "timeStampOverlay"
                x: videoPlayerContainer.sceneX + window.timeStampX
                y: videoPlayerContainer.sceneY + window.timeStampY
                width: window.timeStampWidth
                height: window.timeStampHeight
                visible: window.hasTimeStamp && homeScene.accessoryMode !== 3 && homeScene.accessoryMode !== 4

                Rectangle {
                    anchors.fill: parent
                    color: "black"
                    opacity: 0.686
                }
                Text {
                    id: timeStampText
                    anchors.centerIn: parent
                    color: "white"
                    style: Text.Outline
                    styleColor: "black"
                    font.pointSize: 18
                    function refresh() { text = Qt.formatDateTime(new Date(), "dd/MM/yy hh:mm") }
                }
                Timer {
                    interval: 28000
                    repeat: true
                    running: timeStamp.visible
                    triggeredOnStart: true
                    onTriggered: timeStampText.refresh()
                }
            }

            Item {
                id: meterStamp
                objectName: "meterStampOverlay"
                x: videoPlayerContainer.sceneX + window.meterStampX
                y: videoPlayerContainer.sceneY + window.statusBarHeight + bezelOffset
                width: meterColumn.width + 10
                height: meterColumn.height + 6
                visible: pitchLine.visible || distanceLine.visible

                Rectangle {
                    anchors.fill: parent
                    color: "black"
                    opacity: 0.686
                }
                Column {
                    id: meterColumn
                    anchors.centerIn: parent
                    Text {
                        id: distanceLine
                        // The live view shows the reel's meter itself; the stamp never does.
                        visible: false
                        text: homeScene.reelDistance
                        color: "white"
                        style: Text.Outline
                        styleColor: "black"
                        font.pointSize: 19
                    }
                    Text {
                        id: pitchLine
                        visible: window.accessoryMode === 1
                        text: "\u2221: " + Math.round(window.rotationPitch) + "\u00b0"
                        color: "white"
                        style: Text.Outline
                        styleColor: "black"
                        font.pointSize: 19
                    }
                }
            }
        }

        // Tap-to-expose square, above the picture and below the scenes.
        SelectiveExposure {
            id: selectiveExposure
            objectName: "selectiveExposure"
            accessoryMode: window.accessoryMode
            videoContainer: videoPlayerContainer
        }

        // The seven scenes; their documents fill these containers.
        HomeScene {
            id: homeScene
            objectName: "homeScene"
            accessoryMode: window.accessoryMode
            property var videoFeed: videoPlayer
            exposureSquare: selectiveExposure
            sliderLeft: window.timeStampX + window.timeStampWidth
            sliderRight: window.meterStampX
            onClockRefreshed: timeStampText.refresh()
            width: window.sceneWidth
            height: window.sceneHeight
            anchors.centerIn: parent
            visible: false
        }
        MenuScene {
            objectName: "menuScene"
            width: window.sceneWidth
            height: window.sceneHeight
            anchors.centerIn: parent
            visible: false
        }
        DeviceScene {
            objectName: "deviceScene"
            width: window.sceneWidth
            height: window.sceneHeight
            anchors.centerIn: parent
            visible: false
        }
        LicensesScene {
            objectName: "licensesScene"
            width: window.sceneWidth
            height: window.sceneHeight
            anchors.centerIn: parent
            visible: false
        }
        GalleryScene {
            objectName: "galleryScene"
            width: window.sceneWidth
            height: window.sceneHeight
            anchors.centerIn: parent
            visible: false
        }
        MediaViewerScene {
            objectName: "mediaViewerScene"
            width: window.sceneWidth
            height: window.sceneHeight
            anchors.centerIn: parent
            visible: false
        }
        EngMenuScene {
            objectName: "engMenuScene"
            homeSceneItem: homeScene
            width: window.sceneWidth
            height: window.sceneHeight
            anchors.centerIn: parent
            visible: false
        }

        // Parent of every popup of the main object.
        Rectangle {
            objectName: "poupupContainer"
            anchors.fill: parent
            color: "transparent"
        }

        // The bezel hides these lines of the panel.
        Rectangle {
            width: window.width
            height: bezelOffset
            anchors.bottom: homeScene.top
            color: "black"
        }
        Rectangle {
            width: window.width
            height: bezelOffset
            anchors.top: homeScene.bottom
            color: "black"
        }

        Rectangle {
            objectName: "usbSplash"
            anchors.fill: parent
            color: "black"
            visible: window.isUSBConnected
            Image {
                anchors.centerIn: parent
                width: 240
                height: 240
                sourceSize: Qt.size(240, 240)
                source: "qrc:/images/usbSymbol.svg"
            }
        }

        Rectangle {
            objectName: "shutdownSplash"
            width: window.sceneWidth
            height: window.sceneHeight
            anchors.centerIn: parent
            color: "#e60000"
            visible: window.showShutdownSplash
            LoadingDots {
                anchors.centerIn: parent
                running: parent.visible
            }
        }
    }
}
