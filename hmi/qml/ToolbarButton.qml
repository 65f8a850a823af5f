import QtQuick 2.9

// One large toolbar button; a press (not the release) reports its id.
Rectangle {
    id: button
    property double imgWd: 96
    property double imgHt: imgWd
    property string bgColor: "transparent"
    property string srcImage: ""
    property bool hide: false
    property int buttonId: 0
    property bool isEnabled: true
    property var buttonClickFn

    color: bgColor

    Image {
        anchors.centerIn: parent
        width: button.imgWd
        height: button.imgHt
        sourceSize: Qt.size(button.imgWd, button.imgHt)
        source: button.hide ? "" : button.srcImage
    }
    Rectangle {
        anchors.fill: parent
        visible: !button.isEnabled
        color: "#b2000000"
    }
    MouseArea {
        anchors.fill: parent
        onPressed: {
            if (typeof button.buttonClickFn === "function" && !button.hide && button.isEnabled)
                button.buttonClickFn(button.buttonId)
        }
    }
}
