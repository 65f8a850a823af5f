import QtQuick 2.9
import "."

// One album of the gallery's album list: cover, name and counts.
Item {
    id: row
    property color bgColor: "black"
    property string thumbPath: ""
    property real thumbWd: 300
    property real thumbHt: height
    property string title: ""
    property color titleColor: "white"
    property int titleFontSz: 15
    property string details: ""
    property color detailsColor: "grey"
    property int detailsFontSz: 15
    property int textLeftMargin: 50
    property color separatorColor: "grey"
    property int separatorThick: 2
    property bool hasSeparator: true
    property int buttonId: 0
    property int multiSelectMode: Types.eMULTI_SELECT_HIDDEN
    signal buttonClick(int btnId)

    onMultiSelectModeChanged: console.log("multi sel md = " + multiSelectMode)

    Rectangle {
        anchors.fill: parent
        color: row.bgColor
    }
    MediaThumbnail {
        id: cover
        objectName: "albumCover"
        x: 0
        y: 0
        width: row.thumbWd
        height: row.thumbHt
        thumbPath: row.thumbPath === "" ? "qrc:/images/emptyThumbnail.svg" : row.thumbPath
        tsColor: "transparent"
        multiSelectMode: row.multiSelectMode
        enabled: false
    }
    Rectangle {
        visible: row.hasSeparator
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        width: row.thumbWd
        height: row.separatorThick
        color: row.bgColor
    }
    Rectangle {
        objectName: "albumSeparator"
        visible: row.hasSeparator
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: row.separatorThick
        color: row.separatorColor
    }
    Column {
        anchors.left: cover.right
        anchors.leftMargin: row.textLeftMargin
        anchors.verticalCenter: parent.verticalCenter
        spacing: 5
        Text {
            objectName: "albumTitle"
            text: row.title
            textFormat: Text.PlainText
            color: row.titleColor
            font.pointSize: row.titleFontSz
        }
        Text {
            objectName: "albumDetails"
            text: row.details
            textFormat: Text.PlainText
            color: row.detailsColor
            font.pointSize: row.detailsFontSz
        }
    }
    MouseArea {
        anchors.fill: parent
        onPressed: row.buttonClick(row.buttonId)
    }
}
