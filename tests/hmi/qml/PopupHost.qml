import QtQuick 2.9

// A screen-sized item for popups to live under.
Item {
    objectName: "host"
    width: 1024
    height: 600
}
