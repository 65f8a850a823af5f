import QtQuick 2.6

// A square turned by 45 degrees: the pointer below a bubble.
Rectangle {
    property real side: 20
    width: side
    height: side
    rotation: 45
    antialiasing: true
}
