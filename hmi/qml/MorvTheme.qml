pragma Singleton
import QtQuick 2.9

// The look shared by the screens.
QtObject {
    readonly property color morvGreyColor: "#797979"
    readonly property color morvRedColor: "#e60000"
    readonly property color morvSceneMask: "#B4000000"
    readonly property int bottomToolbarHt: 200
    readonly property color menuBGColor: "#000000"
    readonly property color menuSeparatorColor: "#434343"
    readonly property int menuSeparatorThiccness: 3
    readonly property int menuRowTitleFontSz: 19
    // The smallest a menu text gets to stay whole in its row.
    readonly property int menuRowMinFontSz: 9
    readonly property color menuDisabledGrey: "#404040"
    readonly property string fontFamily: "DejaVu Sans"
}
