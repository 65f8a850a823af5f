import QtQuick 2.9
import "."

// Said for a while over the middle of the scene when a photo, recording or
// screenshot was not taken because the card gave no file name for it.
Rectangle {
    id: notice
    // The text item's objectName, for the scene that shows it.
    property alias textObjectName: noticeText.objectName
    property bool shown: false

    function show() {
        shown = true
        hideTimer.restart()
    }

    z: 9
    visible: shown
    anchors.centerIn: parent
    width: noticeText.width + 80
    height: noticeText.implicitHeight + 48
    radius: 8
    color: "#cc000000"

    Text {
        id: noticeText
        anchors.centerIn: parent
        width: Math.min(implicitWidth, notice.parent ? notice.parent.width - 160 : implicitWidth)
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        color: "#ffffff"
        font.family: Style.fontFamily
        font.pixelSize: 32
        text: qsTr("No file could be created on the SD card. Please try again.") + rootItem.emptyString
    }
    Timer {
        id: hideTimer
        interval: 4000
        onTriggered: notice.shown = false
    }
}
