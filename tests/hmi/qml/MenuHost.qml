import QtQuick 2.9
import "qrc:/qml"

// A scene stand-in for the menu toolkit: a column and picker area as the
// menus have them, a narrower area for slider rows and a paging row.
Item {
    id: host
    width: 1024
    height: 600
    property var clicks: []
    signal buttonClick(int btnId)
    onButtonClick: { var c = clicks; c.push(btnId); clicks = c }

    Column {
        objectName: "colMenuSettings"
        property int idxInView: 0
        width: 1024
        height: 600
        onChildrenChanged: {
            for (var i = 0; i < children.length; ++i) {
                if (!children[i].buttonClickFn)
                    children[i].buttonClickFn = function(id) { host.buttonClick(id) }
            }
        }
    }
    Rectangle {
        objectName: "bgPickers"
        width: 512
        height: 400
        visible: false
    }
    Column {
        objectName: "sliderHost"
        x: 0
        y: 0
        width: 512
        height: 600
    }
    MenuRowPaging {
        objectName: "pagingBtns"
        y: 500
        width: 512
        height: 100
        upBtnId: 16
        dnBtnId: 17
        buttonClickFn: function(id) { host.buttonClick(id) }
    }
}
