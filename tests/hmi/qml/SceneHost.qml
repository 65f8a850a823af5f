import QtQuick 2.9

// Named items for the bindings under test.
Item {
    id: host
    width: 1024
    height: 600
    signal buttonClick(int btnId)

    Item {
        objectName: "a"
        Item { objectName: "twin"; property int depth: 2 }
    }
    Item {
        objectName: "b"
        Item { objectName: "deep"; Item { objectName: "twin"; property int depth: 3 } }
    }
    Item {
        objectName: "menuScreen"
        property bool enableMenu: false
        visible: false
    }
    Rectangle {
        objectName: "button"
        property int buttonId: 77
        visible: true
    }
    Item {
        objectName: "scene"
        signal buttonClick(int btnId)
        visible: false
    }
}
