import QtQuick 2.9
import "."

// The licence texts, one page at a time, with page up, page down and close.
Rectangle {
    id: licensesScene
    color: "white"
    property int exitBtnId: 0
    property int pageUpBtnId: 0
    property int pageDnBtnId: 0
    property string licText: ""
    property int sceneHt: height
    readonly property real rowHt: sceneHt / 6

    signal buttonClick(int btnId)

    MenuRowTitle {
        id: titleRow
        objectName: "titleRow"
        width: licensesScene.width
        height: licensesScene.rowHt
        title: ""
        buttonType: 1
        buttonId: licensesScene.exitBtnId
        bgColor: "black"
        separatorWd: width
        separatorColor: Style.menuSeparatorColor
        separatorThiccness: Style.menuSeparatorThiccness
        buttonClickFn: function(id) { licensesScene.buttonClick(id) }
    }

    Rectangle {
        id: pagingColumn
        width: licensesScene.rowHt
        anchors.right: parent.right
        anchors.top: titleRow.bottom
        anchors.bottom: parent.bottom
        color: "black"
        Repeater {
            model: 2
            Item {
                objectName: index === 0 ? "btnPageUp" : "btnPageDown"
                y: index === 0 ? 0 : pagingColumn.height / 2 + 1
                width: pagingColumn.width
                height: pagingColumn.height / 2 - 1
                Image {
                    anchors.centerIn: parent
                    width: 48
                    height: 48
                    sourceSize: Qt.size(48, 48)
                    rotation: index === 0 ? 90 : 270
                    source: "qrc:///images/Velquin_t5100_Icons_96px_Back.svg"
                }
                MouseArea {
                    anchors.fill: parent
                    onPressed: licensesScene.buttonClick(index === 0 ? licensesScene.pageUpBtnId
                                                                     : licensesScene.pageDnBtnId)
                }
            }
        }
        Rectangle {
            y: pagingColumn.height / 2 - 1
            width: pagingColumn.width
            height: 2
            color: "white"
        }
    }

    MorvText {
        objectName: "txtDetails"
        anchors.top: titleRow.bottom
        anchors.left: parent.left
        anchors.right: pagingColumn.left
        anchors.bottom: parent.bottom
        anchors.margins: 10
        text: licensesScene.licText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        clip: true
        font.family: Style.fontFamily
        font.pointSize: 8
        topPadding: 0
    }
}
