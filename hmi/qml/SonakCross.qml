import QtQuick 2.9

// The red cross that marks the locator's line position.
Item {
    width: 133
    height: 133
    Rectangle {
        anchors.centerIn: parent
        width: 17
        height: 133
        color: "#e60000"
        rotation: 45
    }
    Rectangle {
        anchors.centerIn: parent
        width: 17
        height: 133
        color: "#e60000"
        rotation: -45
    }
}
