import QtQuick 2.9
import QtQuick.VirtualKeyboard 2.2
import QtQuick.VirtualKeyboard.Settings 2.2

// The one modal popup: a text, optionally an entry field with the on-screen
// keyboard, loading dots or a Sonak reading, and up to two buttons.
Item {
    id: popup
    visible: false

    property string questionText: "Are you sure?"
    property bool hasEditText: false
    property string initInputText: ""
    readonly property string txtInput: textInput.text
    property string leftBtnColor: "green"
    property string rightBtnColor: "red"
    property string leftBtnText: "Left Btn"
    property string rightBtnText: "Right Btn"
    property bool hasLeftButton: true
    property bool hasRightButton: true
    property bool hasLoading: false
    property bool isLoading: false
    property string sonakMeasurement: ""
    property string sonakfreq: ""
    readonly property bool showSonak: sonakMeasurement !== ""

    property color maskColor: "#80000000"
    property color popupColor: "white"
    property int popupWd: 532
    property int popupHt: 234
    property color textColor: "#404040"
    property int textSize: 18
    property int buttonHt: 78
    property int buttonMargin: 4
    property int buttonTextSize: 15
    property int sonakHt: 218

    readonly property bool anyButton: hasLeftButton || hasRightButton
    readonly property bool bothButtons: hasLeftButton && hasRightButton
    readonly property bool keyboardUp: hasEditText && inputPanel.active

    signal buttonClick(int btnId)

    Rectangle {
        id: mask
        anchors.fill: parent
        color: popup.maskColor
        MouseArea {
            anchors.fill: parent
            // Swallows every touch under the popup.
        }
    }

    Rectangle {
        id: box
        objectName: "popupBox"
        width: popup.popupWd
        height: textArea.height + (popup.anyButton ? popup.buttonHt : 0) + (popup.showSonak ? popup.sonakHt : 0)
                + (popup.hasEditText ? entry.height : 0)
        x: (popup.width - width) / 2
        y: popup.keyboardUp ? 0 : (popup.height - height) / 2
        color: popup.popupColor
        visible: !popup.isLoading

        Item {
            id: textArea
            width: parent.width
            height: {
                var h
                if (popup.showSonak)
                    return 108
                h = popup.popupHt - (popup.anyButton ? popup.buttonHt : 0) + 5
                if (textColumn.height + 5 > h)
                    h = textColumn.height + 5
                return popup.hasEditText ? h / 2 : h
            }
            Column {
                id: textColumn
                anchors.centerIn: parent
                spacing: 10
                MorvText {
                    objectName: "popupText"
                    width: box.width * 0.8
                    text: popup.questionText
                    color: popup.textColor
                    font.pointSize: popup.textSize
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignHCenter
                }
                LoadingDots {
                    objectName: "popupLoadingDots"
                    width: 75
                    height: 75
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: popup.hasLoading
                    tint: "black"
                }
            }
        }

        Item {
            id: sonakBlock
            anchors.top: textArea.bottom
            width: parent.width
            height: popup.sonakHt
            visible: popup.showSonak
            Rectangle {
                width: parent.width
                height: 2
                color: "#d9d9d9"
            }
            MorvText {
                anchors.left: parent.left
                anchors.leftMargin: 20
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Depth") + rootItem.emptyString
                font.pointSize: 20
                color: popup.textColor
            }
            MorvText {
                id: depthText
                anchors.centerIn: parent
                text: popup.sonakMeasurement
                font.pointSize: 68
                color: popup.textColor
            }
            MorvText {
                anchors.left: depthText.right
                anchors.leftMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                // What the depth leaves, whole: smaller where a word is too long.
                width: parent.width - depthText.x - depthText.width - 16
                height: parent.height
                verticalAlignment: Text.AlignVCenter
                text: popup.sonakfreq
                font.pointSize: 20
                fontSizeMode: Text.Fit
                minimumPointSize: 7
                color: "#999999"
                wrapMode: Text.WordWrap
            }
        }

        Rectangle {
            id: entry
            width: parent.width
            height: textArea.height
            anchors.bottom: parent.bottom
            anchors.bottomMargin: popup.anyButton ? popup.buttonHt : 0
            color: "#d9d9d9"
            visible: popup.hasEditText
            TextInput {
                id: textInput
                objectName: "popupTextInput"
                anchors.left: parent.left
                anchors.leftMargin: 25
                anchors.verticalCenter: parent.verticalCenter
                width: box.width - 20
                text: popup.initInputText
                font.pointSize: popup.textSize
                cursorVisible: activeFocus
                clip: true
                inputMethodHints: Qt.ImhNoPredictiveText
            }
            Rectangle {
                anchors.left: parent.left
                anchors.leftMargin: 25
                anchors.verticalCenter: parent.verticalCenter
                width: hint.width + 20
                height: hint.height + 20
                color: "#a3c9e3"
                visible: !inputPanel.active && textInput.text === ""
                MorvText {
                    id: hint
                    anchors.centerIn: parent
                    text: popup.questionText
                    font.pointSize: popup.textSize
                    color: popup.textColor
                }
                MouseArea {
                    anchors.fill: parent
                    onPressed: textInput.forceActiveFocus()
                }
            }
        }

        Rectangle {
            id: btnLeft
            objectName: "btnLeft"
            property int buttonId: 0
            width: popup.bothButtons ? (box.width - popup.buttonMargin) / 2 : box.width
            height: popup.buttonHt
            anchors.left: parent.left
            anchors.bottom: parent.bottom
            color: popup.leftBtnColor
            visible: popup.hasLeftButton
            MorvText {
                anchors.centerIn: parent
                text: popup.leftBtnText
                color: "white"
                font.bold: true
                font.pointSize: popup.buttonTextSize
            }
            MouseArea {
                anchors.fill: parent
                onPressed: popup.buttonClick(btnLeft.buttonId)
            }
        }

        Rectangle {
            id: btnRight
            objectName: "btnRight"
            property int buttonId: 0
            width: popup.bothButtons ? (box.width - popup.buttonMargin) / 2 : box.width
            height: popup.buttonHt
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            color: popup.rightBtnColor
            visible: popup.hasRightButton
            MorvText {
                anchors.centerIn: parent
                text: popup.rightBtnText
                color: "white"
                font.bold: true
                font.pointSize: popup.buttonTextSize
            }
            MouseArea {
                anchors.fill: parent
                onPressed: popup.buttonClick(btnRight.buttonId)
            }
        }
    }

    LoadingDots {
        objectName: "popupCentreDots"
        anchors.centerIn: parent
        visible: popup.isLoading
    }

    InputPanel {
        id: inputPanel
        objectName: "popupInputPanel"
        z: 105
        width: mask.width
        y: active ? mask.height - height : mask.height
        visible: !popup.isLoading
    }

    Component.onCompleted: {
        VirtualKeyboardSettings.styleName = "morv"
        VirtualKeyboardSettings.locale = rootItem.locale
    }
}
