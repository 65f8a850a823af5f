import QtQuick 2.9

// Text in the theme font, set a little lower to centre its capitals.
Text {
    topPadding: font.pointSize * 0.3545
}
