import QtQuick 2.9

// A square icon button whose touch area reaches beyond its background.
Item {
    id: button
    property color bgColor: "transparent"
    property color fgColor: "transparent"
    property int iconWdHt: 48
    property string iconSrc: ""
    property var buttonClickFn
    property int buttonId: 0
    property real clickableWidth: background.width * 2.85
    property real clickableHeight: background.height * 1.15

    height: width

    Rectangle {
        id: background
        anchors.fill: parent
        color: button.bgColor
        Image {
            anchors.centerIn: parent
            width: button.iconWdHt
            height: button.iconWdHt
            sourceSize: Qt.size(button.iconWdHt, button.iconWdHt)
            source: button.iconSrc
        }
    }
    Rectangle {
        anchors.centerIn: background
        width: button.clickableWidth
        height: button.clickableHeight
        color: "transparent"
        MouseArea {
            anchors.fill: parent
            onClicked: if (typeof button.buttonClickFn === "function") button.buttonClickFn(button.buttonId)
        }
    }
}
