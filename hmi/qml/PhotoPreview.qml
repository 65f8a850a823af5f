import QtQuick 2.9

// The last photo, shown small for a moment; a press opens the gallery.
Rectangle {
    id: preview
    objectName: "photoPreview"
    color: "transparent"
    border.color: "white"
    border.width: 3
    opacity: 0

    property int buttonId: 0
    property alias source: picture.source
    signal buttonClick(int btnId)

    function startAnimation() {
        fade.stop()
        opacity = 1
        fade.start()
    }

    Image {
        id: picture
        anchors.fill: parent
        anchors.margins: preview.border.width
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        cache: false
    }
    SequentialAnimation {
        id: fade
        PauseAnimation { duration: 500 }
        NumberAnimation { target: preview; property: "opacity"; from: 0.99; to: 0; duration: 500 }
    }
    MouseArea {
        anchors.fill: parent
        enabled: preview.opacity > 0
        onPressed: preview.buttonClick(preview.buttonId)
    }
}
