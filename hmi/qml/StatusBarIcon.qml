import QtQuick 2.9

// One status-bar icon: an image with an optional text beside it.
Row {
    id: icon
    property string source: ""
    property string text: ""
    property bool textLeft: false
    property color textColor: "#FFFFFF"
    property int textSize: 15
    property double imageScale: 1.0
    readonly property alias textItem: label

    spacing: 3
    layoutDirection: textLeft ? Qt.RightToLeft : Qt.LeftToRight

    Image {
        anchors.verticalCenter: parent.verticalCenter
        width: 32 * icon.imageScale
        height: 32 * icon.imageScale
        sourceSize: Qt.size(32, 32)
        source: icon.source
    }
    Text {
        id: label
        anchors.verticalCenter: parent.verticalCenter
        visible: icon.text !== ""
        text: icon.text
        color: icon.textColor
        font.bold: true
        font.pointSize: icon.textSize
    }
}
