import QtQuick 2.9
import "."

// The live view's bottom toolbar: device, gallery, capture, mode and menu.
// While a recording runs it locks: only the capture button (stop) remains.
Item {
    id: toolbar
    objectName: "bottomToolbar"
    height: 200

    property bool isLocked: btnCapture.currentCaptureMode === 3
    property bool isShowing: true
    property bool pinCaptureButton: false
    property bool hideModeButton: false
    property int accessoryMode: 0
    property int animLength: 350
    readonly property int hiddenY: height + bezelOffset
    readonly property real topYvalue: bgLayer.y
    signal buttonClick(int btnId)

    function send(id) { toolbar.buttonClick(id) }

    onIsShowingChanged: {
        if (pinCaptureButton)
            captureLayer.y = isShowing ? 0 : hiddenY
        else if (isShowing && captureLayer.y !== 0)
            captureLayer.y = 0
    }

    Rectangle {
        id: bgLayer
        objectName: "toolbarBackground"
        width: parent.width
        height: parent.height
        y: toolbar.isShowing ? 0 : toolbar.hiddenY
        color: toolbar.isLocked ? "transparent" : "#797979"
        Behavior on y { NumberAnimation { duration: toolbar.animLength } }

        // Touches on the bar never reach the picture below.
        MouseArea { anchors.fill: parent }

        Row {
            anchors.centerIn: parent
            ToolbarButton {
                objectName: "btnDevice"
                width: toolbar.height; height: toolbar.height
                imgWd: 120
                srcImage: "qrc:///images/Velquin_t5100_Icons_96px_Menu.svg"
                isEnabled: toolbar.accessoryMode !== 0
                hide: toolbar.isLocked
                buttonClickFn: toolbar.send
            }
            ToolbarButton {
                objectName: "btnGallery"
                width: toolbar.height; height: toolbar.height
                imgWd: 120
                srcImage: "qrc:///images/Velquin_t5100_Icons_96px_Picture.svg"
                hide: toolbar.isLocked
                buttonClickFn: toolbar.send
            }
            Item { width: toolbar.height; height: toolbar.height }
            ToolbarButton {
                objectName: "btnSwitchModes"
                property bool isPhotoCaptureMode: true
                width: toolbar.height; height: toolbar.height
                imgWd: 120
                srcImage: isPhotoCaptureMode ? "qrc:///images/Velquin_t5100_Icons_96px_Capturemode-Photo.svg"
                                             : "qrc:///images/Velquin_t5100_Icons_96px_Capturemode-Video.svg"
                hide: toolbar.isLocked || toolbar.hideModeButton
                buttonClickFn: toolbar.send
            }
            ToolbarButton {
                objectName: "btnMenu"
                width: toolbar.height; height: toolbar.height
                imgWd: 120
                srcImage: "qrc:///images/Velquin_t5100_Icons_96px_Settings.svg"
                hide: toolbar.isLocked
                buttonClickFn: toolbar.send
            }
        }
    }

    Item {
        id: captureLayer
        objectName: "captureLayer"
        width: parent.width
        height: parent.height
        Behavior on y { NumberAnimation { duration: toolbar.animLength } }

        MediaCaptureButton {
            id: btnCapture
            objectName: "btnCapture"
            anchors.centerIn: parent
            width: 200
            height: 200
            buttonClickFn: toolbar.send
            opacity: currentCaptureMode === 3 ? 0.5
                   : toolbar.pinCaptureButton ? 1.0
                   : 1.0 - 0.5 * Math.min(1, Math.max(0, bgLayer.y / toolbar.hiddenY))
        }
    }
}
