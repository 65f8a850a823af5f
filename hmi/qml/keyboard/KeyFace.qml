import QtQuick 2.9

// The face of one key: a flat rectangle with its letter, word or icon. It
// fills the key's panel less the gap between keys.
Rectangle {
    id: face

    property QtObject keyStyle
    property Item key
    property string text: ""
    property string smallText: ""
    // An icon file beside this document.
    property string icon: ""
    property bool functionKey: false
    property bool wordKey: false
    property bool capitals: false
    property bool lit: false
    property bool outlined: false

    anchors.fill: parent
    anchors.margins: keyStyle.keyMargin
    radius: 6
    color: key && key.pressed || lit ? keyStyle.pressedColor
                                    : (functionKey ? keyStyle.functionKeyColor : keyStyle.letterKeyColor)
    border.color: keyStyle.pressedColor
    border.width: outlined ? Math.max(2, Math.round(keyStyle.keyMargin / 2)) : 0
    opacity: key && !key.enabled ? 0.4 : 1

    Text {
        anchors.fill: parent
        anchors.margins: face.keyStyle.keyMargin
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        fontSizeMode: Text.HorizontalFit
        visible: face.text.length > 0
        text: face.text
        color: face.keyStyle.textColor
        font.family: face.keyStyle.fontFamily
        font.pixelSize: face.wordKey ? face.keyStyle.wordSize : face.keyStyle.letterSize
        font.capitalization: face.capitals ? Font.AllUppercase : Font.MixedCase
    }

    Text {
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: face.keyStyle.keyMargin
        visible: face.smallText.length > 0
        text: face.smallText
        color: face.keyStyle.mutedTextColor
        font.family: face.keyStyle.fontFamily
        font.pixelSize: face.keyStyle.wordSize * 0.8
    }

    Image {
        anchors.centerIn: parent
        visible: face.icon.length > 0
        source: face.icon.length > 0 ? Qt.resolvedUrl(face.icon) : ""
        sourceSize.width: face.keyStyle.iconSize
        sourceSize.height: face.keyStyle.iconSize
    }
}
