import QtQuick 2.6
import "."

// The viewer's bottom bar: one row of buttons the program creates, and the
// masks that leave only the button of an open pop-out free.
Item {
    id: toolbar
    property string bgColor: "grey"
    property int maskType: Types.ePOPOUT_TYPE_NONE
    property int maskButtonID: 0
    signal buttonClick(int btnId)
    // A touch on a mask; the viewer passes it on as its own button click.
    signal maskClick(int btnId)

    readonly property int buttonCount: rowButtonArray.children.length
    readonly property real buttonWd: buttonCount > 0 ? width / buttonCount : width

    Rectangle {
        anchors.fill: parent
        color: toolbar.bgColor
    }
    // Touches between the buttons stop here.
    MouseArea { anchors.fill: parent }

    Row {
        id: rowButtonArray
        objectName: "rowButtonArray"
        anchors.centerIn: parent
        spacing: 0
        onChildrenChanged: {
            for (var i = 0; i < children.length; ++i)
                children[i].buttonClickFn = function(id) { toolbar.buttonClick(id) }
        }
    }
    Rectangle {
        objectName: "leftMask"
        z: 1
        height: toolbar.height
        width: toolbar.maskType === Types.ePOPOUT_TYPE_VOLUME ? toolbar.buttonWd * 2
             : toolbar.maskType === Types.ePOPOUT_TYPE_INFO ? toolbar.width : 0
        visible: width > 0
        color: Style.morvSceneMask
        MouseArea {
            anchors.fill: parent
            onPressed: toolbar.maskClick(toolbar.maskButtonID)
        }
    }
    Rectangle {
        objectName: "rightMask"
        z: 1
        anchors.right: parent.right
        height: toolbar.height
        width: toolbar.buttonWd
        visible: toolbar.maskType === Types.ePOPOUT_TYPE_VOLUME
        color: Style.morvSceneMask
        MouseArea {
            anchors.fill: parent
            onPressed: toolbar.maskClick(toolbar.maskButtonID)
        }
    }
}
