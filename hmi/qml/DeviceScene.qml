import QtQuick 2.9
import "."

// The device panel: a black panel of half the width sliding in from the left
// over the live view. The program fills the column with rows and sliders of
// differing heights; the paging buttons scroll it here by shown rows; a tap
// on the live view half closes the panel.
Item {
    id: deviceScene
    property int titleBarActionBtn: 0
    property bool hasPagingButtons: true
    property bool enableMenu: false
    property int maxRowsPerPage: 3
    readonly property int rowHt: Math.floor(height / 6)

    signal buttonClick(int btnId)
    signal exitSettings()

    // The live view half: a tap there closes the panel.
    MouseArea {
        objectName: "exitArea"
        x: deviceScene.width / 2
        width: deviceScene.width / 2
        height: deviceScene.height
        enabled: deviceScene.enableMenu
        onClicked: deviceScene.exitSettings()
    }

    Rectangle {
        id: panel
        objectName: "devicePanel"
        width: deviceScene.width / 2
        height: deviceScene.height
        x: deviceScene.enableMenu ? 0 : -width
        color: "#000000"
        clip: true
        Behavior on x { NumberAnimation { duration: 250 } }

        // Swallows taps that no row takes.
        MouseArea { anchors.fill: parent }

        Item {
            id: listArea
            y: deviceScene.rowHt
            width: panel.width
            height: panel.height - deviceScene.rowHt - (pagingRow.visible ? deviceScene.rowHt : 0)
            clip: true

            Column {
                id: column
                objectName: "colMenuSettings"
                property int idxInView: 0
                property bool animatePaging: false
                width: panel.width
                // Rows take a sixth of this as their height.
                height: deviceScene.height
                y: -heightOfShown(0, idxInView)
                Behavior on y {
                    enabled: column.animatePaging
                    NumberAnimation {
                        id: pagingAnimation
                        duration: 350
                    }
                }
                onChildrenChanged: {
                    for (var i = 0; i < children.length; ++i) {
                        var child = children[i]
                        if (child.buttonClickFn === undefined || child.buttonClickFn === null)
                            child.buttonClickFn = function(id) { deviceScene.buttonClick(id) }
                    }
                }

                // The height of the shown children from index first up to last (excluded).
                function heightOfShown(first, last) {
                    var total = 0
                    for (var i = Math.max(0, first); i < Math.min(last, children.length); ++i) {
                        if (children[i].visible)
                            total += children[i].height
                    }
                    return total
                }
                function shownBefore(index) {
                    for (var i = Math.min(index, children.length) - 1; i >= 0; --i) {
                        if (children[i].visible)
                            return true
                    }
                    return false
                }
                // The index a page away: past maxRowsPerPage shown children.
                function pageFrom(index, forward) {
                    var passed = 0
                    var i = index
                    if (forward) {
                        while (i < children.length - 1 && passed < deviceScene.maxRowsPerPage) {
                            if (children[i].visible)
                                ++passed
                            ++i
                        }
                        while (i < children.length - 1 && !children[i].visible)
                            ++i
                    } else {
                        while (i > 0 && passed < deviceScene.maxRowsPerPage) {
                            --i
                            if (children[i].visible)
                                ++passed
                        }
                    }
                    return i
                }
            }

            // For number wheels; the device pages use none.
            Rectangle {
                id: pickers
                objectName: "bgPickers"
                width: listArea.width
                height: deviceScene.rowHt * 4
                color: "black"
                visible: false
            }
        }

        MenuRowTitle {
            id: titleRow
            objectName: "titleRow"
            width: panel.width
            height: deviceScene.rowHt
            title: qsTr("Camera") + rootItem.emptyString
            titleFontSz: 19
            buttonType: 1
            buttonClickFn: function(id) { deviceScene.buttonClick(id) }
        }

        // Beside the title, clear of the row's own button.
        MorvIconButton {
            objectName: "btnTitleBarAction"
            width: deviceScene.rowHt - Style.menuSeparatorThiccness
            anchors.right: titleRow.right
            visible: deviceScene.titleBarActionBtn !== 0
            clickableWidth: width
            clickableHeight: height
            iconSrc: {
                switch (deviceScene.titleBarActionBtn) {
                case 1: return "qrc:///images/Velquin_t5100_Icons_96px_Plus.svg"
                case 2: return "qrc:///images/Velquin_t5100_Icons_96px_Edit.svg"
                case 3: return "qrc:///images/Velquin_t5100_Icons_96px_Delete.svg"
                default: return ""
                }
            }
            buttonClickFn: function(id) { deviceScene.buttonClick(id) }
        }

        MenuRowPaging {
            id: pagingRow
            objectName: "pagingRow"
            width: panel.width
            height: deviceScene.rowHt
            anchors.bottom: parent.bottom
            visible: deviceScene.hasPagingButtons
            disabledIconColor: Style.menuDisabledGrey
            isUpEnabled: column.shownBefore(column.idxInView)
            isDnEnabled: column.heightOfShown(column.idxInView, column.children.length)
                         > deviceScene.height - 2 * deviceScene.rowHt
            upBtnId: 0x10
            dnBtnId: 0x11
            buttonClickFn: function(id) {
                if (pagingAnimation.running)
                    return
                if ((id === 0x10 && !isUpEnabled) || (id === 0x11 && !isDnEnabled))
                    return
                column.animatePaging = true
                column.idxInView = column.pageFrom(column.idxInView, id === 0x11)
                column.animatePaging = false
            }
        }
    }
}
