import QtQuick 2.9
import "."

// The title row of a menu: a back (buttonType 0) or close (1) button at the
// left and the title; the button reports buttonId.
MenuRowBase {
    id: titleRow
    property string title: ""
    property int buttonType: 0
    property int titleFontSz: Style.menuRowTitleFontSz
    property color titleFontColor: "white"

    MorvIconButton {
        id: backButton
        objectName: "titleButton"
        width: titleRow.contentHt
        iconSrc: titleRow.buttonType === 1 ? "qrc:///images/Velquin_t5100_Icons_96px_Cancel.svg"
                                           : "qrc:///images/Velquin_t5100_Icons_96px_Back.svg"
        buttonId: titleRow.buttonId
        clickableWidth: width
        clickableHeight: height
        buttonClickFn: function(id) { titleRow.reportClick(id) }
    }
    Text {
        x: backButton.width
        width: titleRow.width - 2 * backButton.width
        height: titleRow.contentHt
        verticalAlignment: Text.AlignVCenter
        text: titleRow.title
        textFormat: Text.PlainText
        // Whole: on two lines, and smaller where even that is too long.
        wrapMode: Text.WordWrap
        fontSizeMode: Text.Fit
        minimumPointSize: Style.menuRowMinFontSz
        font.family: Style.fontFamily
        font.pointSize: titleRow.titleFontSz
        font.bold: true
        color: titleRow.titleFontColor
    }
}
