import QtQuick 2.9
import "."

// The top bar of the gallery and the media viewer: back/exit at the left, a
// title or the two tabs, and the action buttons the program adds at the right.
Item {
    id: bar
    property color bgColor: "black"
    property int iconWdHt: 48
    property string title: ""
    property color fontColor: "white"
    property int fontSz: 16
    signal buttonClick(int btnId)

    function forward(id) { bar.buttonClick(id) }

    // Buttons the program builds report through the bar.
    onChildrenChanged: {
        for (var i = 0; i < children.length; ++i) {
            var child = children[i]
            if (child.objectName !== "topToolbarMask" && child.hasOwnProperty("buttonClickFn")
                    && child.buttonClickFn === undefined)
                child.buttonClickFn = bar.forward
        }
    }

    Rectangle {
        anchors.fill: parent
        color: bar.bgColor
    }
    MorvIconButton {
        id: backExit
        objectName: "btnBackExit"
        property bool isExit: true
        x: 0
        y: 0
        width: bar.height
        iconWdHt: bar.iconWdHt
        iconSrc: isExit ? "qrc:///images/Velquin_t5100_Icons_96px_Cancel.svg"
                        : "qrc:///images/Velquin_t5100_Icons_96px_Back.svg"
        buttonClickFn: bar.forward
        Rectangle {
            width: backExit.width * 1.75
            height: backExit.height * 1.75
            color: "transparent"
            MouseArea {
                anchors.fill: parent
                onClicked: backExit.buttonClickFn(backExit.buttonId)
            }
        }
    }
    Item {
        id: middle
        anchors.left: backExit.right
        anchors.right: parent.right
        anchors.rightMargin: bar.height
        height: bar.height
        Text {
            objectName: "toolbarTitle"
            anchors.centerIn: parent
            text: bar.title
            textFormat: Text.PlainText
            font.bold: true
            color: bar.fontColor
            font.pointSize: bar.fontSz
        }
        MorvTab {
            objectName: "btnGalleryTab"
            x: 0
            width: middle.width / 2
            height: middle.height
            visible: bar.title === ""
            isSelected: true
            title: qsTr("Gallery") + rootItem.emptyString
            clickableExtraHeightRatio: 1.75
            buttonClickFn: bar.forward
        }
        MorvTab {
            objectName: "btnAlbumTab"
            x: middle.width / 2
            width: middle.width / 2
            height: middle.height
            visible: bar.title === ""
            title: qsTr("Album") + rootItem.emptyString
            clickableExtraHeightRatio: 1.75
            buttonClickFn: bar.forward
        }
    }
}
