import QtQuick 2.9
import "."

// One number of a wheel, zero-filled to two characters.
Item {
    property int number: 0
    property bool isCentre: false
    property alias font: label.font
    Text {
        id: label
        anchors.centerIn: parent
        text: (parent.number < 10 ? "0" : "") + parent.number
        color: parent.isCentre ? "white" : "grey"
        font.family: Style.fontFamily
        font.pointSize: 22
    }
}
