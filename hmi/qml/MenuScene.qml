import QtQuick 2.9
import "."

// The settings menu: a black panel sliding in over the right half of the live
// view. The program fills the column with rows; the paging buttons scroll it
// here; a tap on the live view half leaves; holding the bottom row on the
// information page opens the engineering screen.
Item {
    id: menuScene
    property int titleBarActionBtn: 0
    property bool hasPagingButtons: true
    property bool enableEngMenuButtons: false
    property bool enableMenu: false
    // The language page's title follows the language picked on that page.
    property bool isLanguagePage: false
    Connections {
        target: rootItem
        function onLanguageChanged() {
            if (menuScene.isLanguagePage)
                titleRow.title = qsTranslate("QObject", "Language") + rootItem.emptyString
        }
    }
    property int sceneWd: width
    property int sceneHt: height
    readonly property real rowHt: sceneHt / 6
    readonly property int pagingStep: 4
    readonly property int holdSteps: 10
    readonly property int holdMs: 3000

    signal buttonClick(int btnId)
    signal sliderClick(int btnID, bool enabled)
    signal engMenuClick()
    signal exitSettings()

    // The live view half: a tap there leaves the menu.
    MouseArea {
        objectName: "exitArea"
        width: menuScene.width / 2
        height: menuScene.height
        enabled: menuScene.enableMenu
        onClicked: menuScene.exitSettings()
    }

    Rectangle {
        id: panel
        objectName: "menuPanel"
        width: menuScene.width / 2
        height: menuScene.height
        x: menuScene.enableMenu ? 535 : menuScene.width
        color: Style.menuBGColor
        clip: true
        Behavior on x { NumberAnimation { duration: 250 } }

        // Swallows taps that no row takes.
        MouseArea { anchors.fill: parent }

        Item {
            id: listArea
            y: menuScene.rowHt
            width: panel.width
            height: panel.height - menuScene.rowHt - (pagingRow.visible ? menuScene.rowHt : 0)
            clip: true

            Column {
                id: column
                objectName: "colMenuSettings"
                property int idxInView: 0
                property bool animatePaging: false
                width: panel.width
                height: menuScene.sceneHt
                y: -idxInView * menuScene.rowHt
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
                            child.buttonClickFn = function(id) { menuScene.buttonClick(id) }
                    }
                }
            }

            Rectangle {
                id: pickers
                objectName: "bgPickers"
                width: listArea.width
                height: menuScene.rowHt * 4
                color: "black"
                visible: false
            }
        }

        MenuRowTitle {
            id: titleRow
            objectName: "titleRow"
            width: panel.width
            height: menuScene.rowHt
            buttonType: 1
            buttonClickFn: function(id) { menuScene.buttonClick(id) }
        }

        MorvIconButton {
            objectName: "btnTitleBarAction"
            width: menuScene.rowHt - Style.menuSeparatorThiccness
            anchors.right: titleRow.right
            visible: menuScene.titleBarActionBtn !== 0
            clickableWidth: width
            clickableHeight: height
            iconSrc: {
                switch (menuScene.titleBarActionBtn) {
                case 1: return "qrc:///images/Velquin_t5100_Icons_96px_Plus.svg"
                case 2: return "qrc:///images/Velquin_t5100_Icons_96px_Edit.svg"
                case 3: return "qrc:///images/Velquin_t5100_Icons_96px_Delete.svg"
                default: return ""
                }
            }
            buttonClickFn: function(id) { menuScene.buttonClick(id) }
        }

        MenuRowPaging {
            id: pagingRow
            objectName: "pagingRow"
            width: panel.width
            height: menuScene.rowHt
            anchors.bottom: parent.bottom
            visible: menuScene.hasPagingButtons
            disabledIconColor: Style.menuDisabledGrey
            readonly property int rowCount: column.children.length
            isUpEnabled: column.idxInView > 0
            isDnEnabled: rowCount - column.idxInView > menuScene.pagingStep
            upBtnId: 0x10
            dnBtnId: 0x11
            buttonClickFn: function(id) {
                if (pagingAnimation.running)
                    return
                var step = id === 0x10 ? -menuScene.pagingStep : menuScene.pagingStep
                var idx = Math.max(0, Math.min(rowCount - 1, column.idxInView + step))
                column.animatePaging = true
                column.idxInView = idx
                column.animatePaging = false
            }
        }

        // Held for three seconds on the information page: the engineering screen.
        Rectangle {
            id: engHoldArea
            objectName: "engHoldArea"
            width: panel.width
            height: menuScene.rowHt
            anchors.bottom: parent.bottom
            color: "#80ff0000"
            opacity: 0
            visible: menuScene.enableEngMenuButtons
            Timer {
                id: holdTimer
                interval: menuScene.holdMs / menuScene.holdSteps
                repeat: true
                onTriggered: {
                    engHoldArea.opacity += 0.1
                    if (engHoldArea.opacity >= 0.999) {
                        stop()
                        engHoldArea.opacity = 0
                        menuScene.engMenuClick()
                    }
                }
            }
            MouseArea {
                anchors.fill: parent
                enabled: menuScene.enableMenu
                onPressed: holdTimer.start()
                onReleased: {
                    holdTimer.stop()
                    engHoldArea.opacity = 0
                }
                onCanceled: {
                    holdTimer.stop()
                    engHoldArea.opacity = 0
                }
            }
        }
    }
}
