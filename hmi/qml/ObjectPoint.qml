import QtQuick 2.6

// An anchor without size: the centre a circle grows around while drawn.
Rectangle {
    width: 0
    height: 0
    color: "transparent"
}
