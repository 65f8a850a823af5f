import QtQuick 2.9
import QtGraphicalEffects 1.0

// One half of a paging row: an arrow, tinted while disabled; a press on an
// enabled button reports its id.
Rectangle {
    id: button
    property int buttonId: 0
    property bool isEnabled: true
    property int arrowRotation: 90
    property color iconColor: "white"
    property color disabledIconColor: "grey"
    signal pressedWithId(int id)

    color: "transparent"

    Image {
        id: arrow
        anchors.centerIn: parent
        width: 48
        height: 48
        sourceSize: Qt.size(48, 48)
        rotation: button.arrowRotation
        source: "qrc:///images/Velquin_t5100_Icons_96px_Back.svg"
        visible: false
    }
    ColorOverlay {
        anchors.fill: arrow
        rotation: arrow.rotation
        source: arrow
        color: button.isEnabled ? button.iconColor : button.disabledIconColor
    }
    MouseArea {
        anchors.fill: parent
        onPressed: if (button.isEnabled) button.pressedWithId(button.buttonId)
    }
}
