import QtQuick 2.6

// A damage text placed on the photo; a finger drags it. Catalogue entries are
// typed by users, so they are shown as plain text.
Item {
    id: textItem
    property string dmgMessage: ""
    property color textColor: "red"

    width: 200
    height: 200

    Text {
        id: label
        objectName: "dmgText"
        text: textItem.dmgMessage
        textFormat: Text.PlainText
        color: textItem.textColor
        font.family: "sans-serif"
        font.pixelSize: 60
    }
    MouseArea {
        anchors.fill: parent
        drag.target: textItem
    }
}
