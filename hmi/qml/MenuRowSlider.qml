import QtQuick 2.9
import "."

// A tall menu row: title and value on one line, a stepped slider below.
// Writing "position" moves the handle silently; a move by the user emits
// sliderUpdate(sliderId, position).
MenuRowBase {
    id: row
    property string title: ""
    property string value: ""
    property int titleFontSz: 15
    property int valueFontSz: 15
    property color titleFontColor: "white"
    property color valueFontColor: "grey"
    property color sliderEnColor: "white"
    property color sliderDisColor: "grey"
    property int numSliderPositions: 5
    property int position: 1
    property int sliderId: 0
    property int sideMargin: 36
    property int topBottomMargin: 44

    signal sliderUpdate(int id, int pos)

    onPositionChanged: slider.value = position

    height: 160
    separatorThiccness: 2

    Item {
        id: content
        x: row.sideMargin
        y: row.topBottomMargin
        width: row.width - 2 * row.sideMargin
        height: row.height - 2 * row.topBottomMargin

        Text {
            id: titleText
            width: implicitWidth > 0.7 * content.width ? content.width * 2 / 3
                                                        : Math.min(Math.ceil(implicitWidth) + 1, content.width)
            text: row.title
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.family: Style.fontFamily
            font.pointSize: row.titleFontSz
            color: row.titleFontColor
        }
        Text {
            objectName: "sliderValue"
            anchors.right: parent.right
            anchors.baseline: titleText.baseline
            text: row.value
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignRight
            font.family: Style.fontFamily
            font.bold: true
            font.pointSize: row.valueFontSz
            color: row.valueFontColor
        }
        SmoothSlider {
            id: slider
            objectName: "smoothSlider"
            anchors.top: titleText.bottom
            anchors.topMargin: 30
            width: content.width
            numPositions: row.numSliderPositions
            // Follows "position" one way; the user's moves write it back.
            Component.onCompleted: value = row.position
            enColor: row.sliderEnColor
            disColor: row.sliderDisColor
            onMoved: {
                row.position = position
                row.sliderUpdate(row.sliderId, position)
            }
        }
    }
}
