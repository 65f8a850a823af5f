import QtQuick 2.6
import "."

// One cell of the colour tray: a filled circle; a release reports the colour.
Rectangle {
    id: swatch
    property string swatchColor: "#ff0000"
    property real diameter: 86
    property real borderWd: 5
    property var clickFn

    color: "transparent"

    Rectangle {
        id: circle
        anchors.centerIn: parent
        width: swatch.diameter
        height: swatch.diameter
        radius: swatch.diameter / 2
        color: swatch.swatchColor
        border.width: swatch.borderWd
        border.color: Style.morvGreyColor
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: "#80000000"
            visible: touch.pressed
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 2
        color: Style.menuSeparatorColor
    }
    MouseArea {
        id: touch
        anchors.fill: parent
        onReleased: if (typeof swatch.clickFn === "function") swatch.clickFn(swatch.swatchColor)
    }
}
