import QtQuick 2.9
import "."

// Common ground of the menu rows: background, bottom separator aligned to
// the right edge, the id the row reports and the function it reports it to.
Rectangle {
    id: rowBase
    property int buttonId: 0
    property var buttonClickFn
    property color bgColor: "black"
    property color separatorColor: Style.menuSeparatorColor
    property int separatorThiccness: Style.menuSeparatorThiccness
    property real separatorWd: width
    readonly property real contentHt: height - separatorThiccness

    color: bgColor

    function reportClick(id) {
        if (typeof buttonClickFn === "function")
            buttonClickFn(id)
    }

    Rectangle {
        id: separator
        z: 1
        width: rowBase.separatorWd
        height: rowBase.separatorThiccness
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        color: rowBase.separatorColor
    }
}
