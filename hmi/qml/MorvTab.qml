import QtQuick 2.9
import "."

// A tab of the gallery's toolbar: title, and a selector bar while selected.
Item {
    id: tab
    property color bgColor: "black"
    property color fontColor: "white"
    property color selectorColor: "white"
    property bool isSelected: false
    property int selectorHt: 4
    property int fontSz: 16
    property string title: ""
    property var buttonClickFn
    property int buttonId: 0
    property real clickableExtraHeightRatio: 1

    Rectangle {
        anchors.fill: parent
        color: tab.bgColor
    }
    Rectangle {
        objectName: "selector"
        visible: tab.isSelected
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: tab.selectorHt
        color: tab.selectorColor
    }
    Text {
        anchors.centerIn: parent
        text: tab.title
        color: tab.fontColor
        font.pointSize: tab.fontSz
        font.bold: tab.isSelected
    }
    MouseArea {
        width: parent.width
        height: parent.height * tab.clickableExtraHeightRatio
        enabled: tab.visible
        onPressed: if (typeof tab.buttonClickFn === "function") tab.buttonClickFn(tab.buttonId)
    }
}
