import QtQuick 2.9
import QtQuick.VirtualKeyboard 2.2
import QtQuick.VirtualKeyboard.Styles 2.2

// The keyboard of the popups' text entries: flat dark keys with white
// letters on black, the key under the finger in the popups' blue.
KeyboardStyle {
    id: morv

    readonly property string fontFamily: "DejaVu Sans"
    readonly property real keyMargin: Math.round(10 * scaleHint)
    readonly property real letterSize: 56 * scaleHint
    readonly property real wordSize: 40 * scaleHint
    readonly property real iconSize: 70 * scaleHint
    readonly property color letterKeyColor: "#404040"
    readonly property color functionKeyColor: "#262626"
    readonly property color pressedColor: "#0097ff"
    readonly property color textColor: "white"
    readonly property color mutedTextColor: "#b2b2b2"

    keyboardDesignWidth: 2560
    keyboardDesignHeight: 800
    keyboardRelativeLeftMargin: 40 / keyboardDesignWidth
    keyboardRelativeRightMargin: 40 / keyboardDesignWidth
    keyboardRelativeTopMargin: 24 / keyboardDesignHeight
    keyboardRelativeBottomMargin: 40 / keyboardDesignHeight

    keyboardBackground: Rectangle {
        color: "black"
    }

    keyPanel: KeyPanel {
        KeyFace {
            keyStyle: morv
            key: control
            text: control.displayText
            smallText: control.smallTextVisible ? control.smallText : ""
            capitals: control.uppercased
        }
    }

    backspaceKeyPanel: KeyPanel {
        KeyFace {
            keyStyle: morv
            key: control
            functionKey: true
            icon: "backspace.svg"
        }
    }

    enterKeyPanel: KeyPanel {
        KeyFace {
            keyStyle: morv
            key: control
            functionKey: true
            // An action the input names (Done, Next…) as its word, else the arrow.
            text: control.actionId !== EnterKeyAction.None ? control.displayText : ""
            capitals: true
            icon: text.length === 0 ? "enter.svg" : ""
        }
    }

    shiftKeyPanel: KeyPanel {
        KeyFace {
            keyStyle: morv
            key: control
            functionKey: true
            icon: "shift.svg"
            // Caps lock keeps the key lit; one shifted letter only outlines it.
            lit: InputContext.capsLockActive
            outlined: InputContext.shiftActive && !InputContext.capsLockActive
        }
    }

    spaceKeyPanel: KeyPanel {
        KeyFace {
            keyStyle: morv
            key: control
        }
    }

    symbolKeyPanel: KeyPanel {
        KeyFace {
            keyStyle: morv
            key: control
            functionKey: true
            text: control.displayText
            wordKey: true
        }
    }

    modeKeyPanel: KeyPanel {
        KeyFace {
            keyStyle: morv
            key: control
            functionKey: true
            text: control.displayText
            wordKey: true
            lit: control.mode
        }
    }

    hideKeyPanel: KeyPanel {
        KeyFace {
            keyStyle: morv
            key: control
            functionKey: true
            icon: "hide.svg"
        }
    }

    languageKeyPanel: KeyPanel {
        KeyFace {
            keyStyle: morv
            key: control
            functionKey: true
            text: Qt.locale(InputContext.locale).name.substring(0, 2).toUpperCase()
            wordKey: true
        }
    }

    handwritingKeyPanel: KeyPanel {
        KeyFace {
            keyStyle: morv
            key: control
            functionKey: true
        }
    }

    characterPreviewMargin: 0
    characterPreviewDelegate: Item {
        id: preview
        property string text
        Rectangle {
            anchors.fill: parent
            radius: 6
            color: morv.pressedColor
            Text {
                anchors.fill: parent
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                fontSizeMode: Text.HorizontalFit
                text: preview.text
                color: morv.textColor
                font.family: morv.fontFamily
                font.pixelSize: 80 * scaleHint
            }
        }
    }

    alternateKeysListItemWidth: 110 * scaleHint
    alternateKeysListItemHeight: 160 * scaleHint
    alternateKeysListDelegate: Item {
        id: alternate
        width: alternateKeysListItemWidth
        height: alternateKeysListItemHeight
        Text {
            anchors.centerIn: parent
            text: model.text
            color: alternate.ListView.isCurrentItem ? morv.textColor : morv.mutedTextColor
            font.family: morv.fontFamily
            font.pixelSize: morv.letterSize
        }
    }
    alternateKeysListHighlight: Rectangle {
        radius: 6
        color: morv.pressedColor
    }
    alternateKeysListBackground: Rectangle {
        radius: 6
        color: morv.functionKeyColor
    }

    selectionListHeight: 85 * scaleHint
    selectionListDelegate: SelectionListItem {
        id: candidate
        width: Math.round(candidateText.width + 2 * candidateText.anchors.leftMargin)
        Text {
            id: candidateText
            anchors.left: parent.left
            anchors.leftMargin: Math.round(60 * scaleHint)
            anchors.verticalCenter: parent.verticalCenter
            text: display
            color: candidate.ListView.isCurrentItem ? morv.textColor : morv.mutedTextColor
            font.family: morv.fontFamily
            font.pixelSize: morv.wordSize
        }
    }
    selectionListBackground: Rectangle {
        color: morv.functionKeyColor
    }

    navigationHighlight: Rectangle {
        color: "transparent"
        border.color: morv.pressedColor
        border.width: 4
    }

    popupListDelegate: SelectionListItem {
        id: popupItem
        width: popupText.width + 2 * popupText.anchors.leftMargin
        height: popupText.height + 2 * popupText.anchors.topMargin
        Text {
            id: popupText
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.leftMargin: Math.round(30 * scaleHint)
            anchors.topMargin: Math.round(20 * scaleHint)
            text: display
            color: popupItem.ListView.isCurrentItem ? morv.textColor : morv.mutedTextColor
            font.family: morv.fontFamily
            font.pixelSize: morv.wordSize
        }
    }
    popupListBackground: Rectangle {
        color: morv.functionKeyColor
    }
    popupListHighlight: Rectangle {
        color: morv.pressedColor
    }

    languagePopupListEnabled: false

    selectionHandle: Rectangle {
        implicitWidth: 24
        implicitHeight: 24
        radius: 12
        color: morv.pressedColor
    }

    fullScreenInputContainerBackground: Rectangle {
        color: "black"
    }
    fullScreenInputBackground: Rectangle {
        color: "#202020"
    }
    fullScreenInputMargins: Math.round(15 * scaleHint)
    fullScreenInputPadding: Math.round(30 * scaleHint)
    fullScreenInputCursor: Rectangle {
        width: 2
        color: morv.textColor
        visible: parent.blinkStatus
    }
    fullScreenInputFont.pixelSize: 58 * scaleHint
}
