import QtQuick 2.9
import "."

// Page up and page down, side by side, at the bottom of a menu or list.
MenuRowBase {
    id: paging
    property int upBtnId: 0
    property int dnBtnId: 0
    property bool isUpEnabled: true
    property bool isDnEnabled: true
    property color iconColor: "white"
    property color disabledIconColor: "grey"
    readonly property real buttonWd: width / 2 - separatorThiccness / 2

    separatorWd: 0

    Rectangle {
        width: paging.width
        height: paging.separatorThiccness
        color: paging.separatorColor
    }
    Rectangle {
        x: paging.buttonWd
        width: paging.separatorThiccness
        height: paging.height
        color: paging.separatorColor
    }
    MenuRowPagingButton {
        objectName: "btnPageUp"
        y: paging.separatorThiccness
        width: paging.buttonWd
        height: paging.height - paging.separatorThiccness
        buttonId: paging.upBtnId
        isEnabled: paging.isUpEnabled
        arrowRotation: 90
        iconColor: paging.iconColor
        disabledIconColor: paging.disabledIconColor
        onPressedWithId: paging.reportClick(id)
    }
    MenuRowPagingButton {
        objectName: "btnPageDown"
        x: paging.buttonWd + paging.separatorThiccness
        y: paging.separatorThiccness
        width: paging.buttonWd
        height: paging.height - paging.separatorThiccness
        buttonId: paging.dnBtnId
        isEnabled: paging.isDnEnabled
        arrowRotation: 270
        iconColor: paging.iconColor
        disabledIconColor: paging.disabledIconColor
        onPressedWithId: paging.reportClick(id)
    }
}
