import QtQuick 2.9
import "."

// The gallery: toolbar, a page of tiles or albums, the paging row, and the
// information pop-out with the masks that close it.
Rectangle {
    id: galleryScene
    color: "black"
    // The main window sizes it to the scene.
    width: 1024
    height: 600
    property int buttonId: 0
    property int maskButtonID: 0
    signal buttonClick(int btnId)

    readonly property bool infoShown: popoutContainer.type === Types.ePOPOUT_TYPE_INFO

    GalleryToolbar {
        id: toolbar
        objectName: "toolbar"
        z: 1
        width: parent.width
        height: 80
    }
    Rectangle {
        id: topSeparator
        z: 2
        anchors.top: toolbar.bottom
        width: parent.width
        height: 2
        color: Style.menuSeparatorColor
    }
    Grid {
        id: gridThumbnails
        objectName: "gridThumbnails"
        z: 0
        anchors.top: topSeparator.bottom
        anchors.bottom: bottomSeparator.top
        width: parent.width
        columns: 3
        spacing: 5
        readonly property real thumbWd: (width - 2 * spacing) / 3
        readonly property real thumbHt: (height - spacing) / 2
    }
    Rectangle {
        id: bottomSeparator
        z: 2
        anchors.bottom: pagingBtns.top
        width: parent.width
        height: 2
        color: Style.menuSeparatorColor
    }
    MenuRowPaging {
        id: pagingBtns
        objectName: "pagingBtns"
        z: 1
        anchors.bottom: parent.bottom
        width: parent.width
        height: 80
        separatorThiccness: 0
        disabledIconColor: Style.menuDisabledGrey
        buttonClickFn: galleryScene.buttonClick
    }
    Rectangle {
        objectName: "topToolbarMask"
        z: 3
        visible: galleryScene.infoShown
        width: toolbar.width - toolbar.height
        height: toolbar.height
        color: Style.morvSceneMask
        MouseArea {
            anchors.fill: parent
            onPressed: galleryScene.buttonClick(galleryScene.maskButtonID)
        }
    }
    Rectangle {
        objectName: "exitButton"
        z: 3
        visible: galleryScene.infoShown
        anchors.top: toolbar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        color: Style.morvSceneMask
        property int buttonId: 0
        MouseArea {
            anchors.fill: parent
            onPressed: galleryScene.buttonClick(galleryScene.maskButtonID)
        }
    }
    Rectangle {
        id: popoutContainer
        objectName: "popoutContainer"
        z: 4
        width: galleryScene.width / 2
        height: colData.height
        color: "white"
        property int type: Types.ePOPOUT_TYPE_NONE
        visible: colData.children.length > 0
        Column {
            id: colData
            objectName: "colData"
            width: parent.width
            readonly property real rowHt: galleryScene.height / 6
        }
    }
}
