import QtQuick 2.9
import "."

// One photo or recording of the gallery: the picture with its date box, a play
// mark for recordings and the selection box of multi-select.
Item {
    id: tile
    property color bgColor: "#dadada"
    property string thumbPath: ""
    property int type: Types.eMEDIA_TYPE_IMAGE
    property int tsWd: 88
    property int tsHt: 26
    property color tsColor: "#90000000"
    property string tsText: ""
    property color tsFontColor: "white"
    property int tsFontSz: 8
    property int multiSelectMode: Types.eMULTI_SELECT_HIDDEN
    property int multiSelIconWdHt: 40
    property int buttonId: 0
    signal buttonClick(int btnId)

    Rectangle {
        anchors.fill: parent
        color: tile.bgColor
        clip: true
        Image {
            objectName: "thumbImage"
            anchors.fill: parent
            fillMode: Image.PreserveAspectCrop
            smooth: true
            asynchronous: true
            sourceSize: Qt.size(tile.width, tile.height)
            source: tile.thumbPath === "" ? ""
                  : (tile.thumbPath.indexOf("qrc:") >= 0 ? tile.thumbPath : "file:/" + tile.thumbPath)
        }
        Image {
            objectName: "playIcon"
            visible: tile.type === Types.eMEDIA_TYPE_VIDEO
            anchors.centerIn: parent
            width: tile.width / 2
            height: width
            sourceSize: Qt.size(width, height)
            source: "qrc:/images/Velquin_t5100_Icons_96px_Play.svg"
        }
    }
    Rectangle {
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        width: tile.tsWd
        height: tile.tsHt
        color: tile.tsColor
        Text {
            anchors.centerIn: parent
            text: tile.tsText
            textFormat: Text.PlainText
            color: tile.tsFontColor
            font.bold: true
            font.pointSize: tile.tsFontSz
        }
    }
    Image {
        objectName: "selectIcon"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        width: tile.multiSelIconWdHt
        height: width
        sourceSize: Qt.size(width, height)
        visible: tile.multiSelectMode !== Types.eMULTI_SELECT_HIDDEN
        source: tile.multiSelectMode === Types.eMULTI_SELECT_SELECTED ? "qrc:/images/MediaSelectedCheck.svg"
              : (tile.multiSelectMode === Types.eMULTI_SELECT_UNSELECTED
                 ? "qrc:/images/Velquin_t5100_Icons_96px_Stop.svg" : "")
    }
    MouseArea {
        anchors.fill: parent
        onPressed: tile.buttonClick(tile.buttonId)
    }
}
