import QtQuick 2.9
import QtGraphicalEffects 1.0
import "."

// One menu row: title with an optional icon; on the right a toggle (type 0),
// a value with a caret (1), a radio (2), a plus or minus mark (3) or a
// Bluetooth state mark (4).
MenuRowBase {
    id: row
    property int type: 1
    property string title: ""
    property string value: ""
    property string iconSrc: ""
    property bool isActivated: false
    property bool isRowEnabled: true
    property bool enableAnimation: false
    property int titleFontSz: 15
    property int valueFontSz: 15
    property color titleFontColor: "white"
    property color disabledTitleColor: "#666666"
    property color valueFontColor: "#666666"
    property int iconSize: 48
    property int debounceMs: 250
    property double lastPressMs: 0

    readonly property bool hasIcon: iconSrc !== "" && (type === 0 || type === 1)
    readonly property real titleX: hasIcon ? contentHt : 25
    readonly property real controlMargin: 25
    readonly property real titleRoom: width - titleX - controlMargin - (type === 0 ? toggleTrack.width + 10 : 0)
    // The whole value with its caret (measured apart from the value's item,
    // whose width follows the title's).
    readonly property real valueNeed: Math.ceil(valueMetrics.advanceWidth) + 1 + (type === 1 && iconSrc !== "" ? 32 : 0)

    TextMetrics {
        id: titleMetrics
        font.family: Style.fontFamily
        font.pointSize: row.titleFontSz
        text: row.title
    }
    TextMetrics {
        id: valueMetrics
        font.family: Style.fontFamily
        font.bold: true
        font.pointSize: row.valueFontSz
        text: row.value
    }

    Item {
        id: iconBox
        width: row.contentHt
        height: row.contentHt
        visible: row.hasIcon
        Image {
            anchors.centerIn: parent
            width: row.iconSize
            height: row.iconSize
            sourceSize: Qt.size(row.iconSize, row.iconSize)
            source: row.hasIcon ? row.iconSrc : ""
        }
    }

    Text {
        id: titleText
        objectName: "rowTitle"
        x: row.titleX
        // The natural width, unless the room is short: then what the value or
        // the mark beside it leaves (it wraps), but never under a third.
        width: {
            var room = Math.max(0, row.titleRoom)
            var natural = Math.ceil(titleMetrics.advanceWidth) + 1
            if (row.type === 0)
                return Math.min(natural, room)
            var beside = row.type === 1 ? row.valueNeed : controlBox.width
            return Math.min(natural, Math.max(room / 3, room - beside - 16))
        }
        height: row.contentHt
        verticalAlignment: Text.AlignVCenter
        text: row.title
        textFormat: Text.PlainText
        // Breaks only between words; a word longer than the room, or more
        // lines than the row holds, make the text smaller instead.
        wrapMode: Text.WordWrap
        fontSizeMode: Text.Fit
        minimumPointSize: Style.menuRowMinFontSz
        font.family: Style.fontFamily
        font.pointSize: row.titleFontSz
        color: row.isRowEnabled ? row.titleFontColor : row.disabledTitleColor
    }

    Item {
        id: controlBox
        height: row.contentHt
        anchors.right: parent.right
        anchors.rightMargin: row.controlMargin
        width: {
            switch (row.type) {
            case 0: return toggleTrack.width
            case 2: return radioRing.width
            case 1: return valueText.width + (caret.visible ? caret.width + 8 : 0)
            default: return 48
            }
        }

        // Toggle.
        Rectangle {
            id: toggleTrack
            objectName: "toggleTrack"
            visible: row.type === 0
            width: 77
            height: 35
            radius: height / 2
            anchors.verticalCenter: parent.verticalCenter
            color: "#404040"
            Rectangle {
                id: toggleDot
                width: 29
                height: 29
                radius: width / 2
                anchors.verticalCenter: parent.verticalCenter
                x: row.isActivated ? parent.width - width - 3 : 3
                color: row.isActivated ? "#FFFFFF" : "#666666"
                Behavior on x {
                    enabled: row.enableAnimation
                    NumberAnimation { duration: 150 }
                }
            }
        }

        // Radio.
        Rectangle {
            id: radioRing
            visible: row.type === 2
            width: 35
            height: 35
            radius: width / 2
            anchors.verticalCenter: parent.verticalCenter
            color: "transparent"
            border.color: "#404040"
            border.width: 3
            Rectangle {
                objectName: "radioDot"
                visible: row.isActivated
                anchors.centerIn: parent
                width: 19
                height: 19
                radius: width / 2
                color: row.isRowEnabled ? "#FFFFFF" : "#666666"
            }
        }

        // Entry: value and caret.
        Text {
            id: valueText
            objectName: "rowValue"
            visible: row.type === 1
            anchors.right: caret.visible ? caret.left : parent.right
            anchors.rightMargin: caret.visible ? 8 : 0
            anchors.verticalCenter: parent.verticalCenter
            // Whatever the title leaves; a value longer than that wraps
            // between words and gets smaller to stay whole within the row.
            width: Math.max(0, Math.min(Math.ceil(valueMetrics.advanceWidth) + 1, row.width - row.controlMargin
                                        - (caret.visible ? caret.width + 8 : 0) - titleText.x - titleText.width - 16))
            height: row.contentHt
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.WordWrap
            fontSizeMode: Text.Fit
            minimumPointSize: Style.menuRowMinFontSz
            text: row.value
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignRight
            font.family: Style.fontFamily
            font.bold: true
            font.pointSize: row.valueFontSz
            color: row.valueFontColor
        }
        Image {
            id: caretImage
            visible: false
            width: 24
            height: 24
            sourceSize: Qt.size(24, 24)
            source: "qrc:///images/Velquin_t5100_Icons_96px_MenuNext.svg"
        }
        ColorOverlay {
            id: caret
            visible: row.type === 1 && row.iconSrc !== ""
            width: 24
            height: 24
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            source: caretImage
            color: row.valueFontColor
        }

        // Damage catalogue mark and Bluetooth state.
        Image {
            objectName: "rowMark"
            visible: source != ""
            width: 48
            height: 48
            sourceSize: Qt.size(48, 48)
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            source: {
                if (row.type === 3)
                    return row.value === "+" ? "qrc:///images/Velquin_t5100_Icons_96px_Plus.svg"
                                             : "qrc:///images/Velquin_t5100_Icons_96px_Minus.svg"
                if (row.type === 4 && row.value === "paired")
                    return "qrc:///images/Velquin_t5100_Icons_96px_Confirm.svg"
                if (row.type === 4 && row.value === "connected")
                    return "qrc:///images/Velquin_t5100_Icons_96px_Confirm_Green.svg"
                return ""
            }
        }
    }

    MouseArea {
        anchors.fill: parent
        enabled: row.isRowEnabled
        onPressed: {
            var now = Date.now()
            if (now - row.lastPressMs < row.debounceMs)
                return
            row.lastPressMs = now
            row.reportClick(row.buttonId)
        }
    }
}
