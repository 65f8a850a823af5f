import QtQuick 2.6
import QtMultimedia 5.9
import QtQml 2.3
import "."

// The media viewer: one photo or recording full-screen, the annotation editor
// over the photo, both toolbars, the swipe area, the pop-out, the colour tray
// and the damage-catalogue side menu. The program drives it through the
// properties and functions below and hears it through its signals.
Rectangle {
    id: viewer
    color: "black"
    // The main window sizes it to the scene.
    width: 1024
    height: 600

    readonly property int eMEDIA_MODE_IMAGE: 0
    readonly property int eMEDIA_MODE_VIDEO: 1
    readonly property int eMEDIA_MODE_EDIT: 2
    readonly property int eVID_STATUS_PLAYING: 0
    readonly property int eVID_STATUS_PAUSED: 1
    readonly property int eVID_STATUS_STOPPED: 2
    readonly property int eDMGCAT_ACTION_ADD: 0
    readonly property int eDMGCAT_ACTION_EDIT: 1

    property int toolbarHt: 80
    property int mediaMode: eMEDIA_MODE_IMAGE
    property string imgPath: ""
    property string vidPath: ""
    property double vidVolume: 0.0
    property bool isSwatchVisible: false
    property int titleBarActionBtn: eDMGCAT_ACTION_EDIT
    property bool isDmgCatVisible: false
    property int maskButtonID: 0
    readonly property int animationLenMs: 350
    // How long a grab may take before it counts as failed.
    property int grabBoundMs: 5000
    readonly property real menuRowHt: height / 6

    signal buttonClick(int btnId)
    signal videoStatus(int status)
    signal colorSelected(string color)
    signal imageEdited(bool edited)
    signal nextMedia()
    signal previousMedia()
    // A grab reports when its file is written, or that it was not.
    signal screenShotSaved(string path, bool ok)
    signal imageEditSaved(string path, bool ok)
    // The photo or recording shown could not be opened.
    signal mediaUnavailable()
    // Said over the medium; empty: nothing.
    property string noticeText: ""
    // The photo of imgPath could not be loaded.
    readonly property bool photoFailed: photo.status === Image.Error

    readonly property var trayColors: ["#ff0000", "#00ff00", "#0000ff", "#ff870e", "#ffff00", "#b00ecc",
                                       "#e359e3", "#00ffff", "#8b4513", "#dcdcdc", "#696969", "#000000"]

    // While a change waits, the player still holds the last file; the press
    // is for the one shown, which plays only once it is open.
    function playPauseVideo() {
        var playing = openBound.running ? playOnceOpened
                                        : videoPlayback.playbackState === MediaPlayer.PlayingState
        if (playing)
            pauseVideo()
        else
            playVideo()
    }
    function pauseVideo() {
        playOnceOpened = false
        if (!openBound.running)
            videoPlayback.pause()
    }
    function playVideo() {
        if (openBound.running)
            playOnceOpened = true
        else
            videoPlayback.play()
    }

    // The player is stopped or handed the next recording only once it has
    // opened the last one: GStreamer's player aborts the whole program when
    // it is taken down in the middle of opening a file (a quick swipe past
    // a recording). A change waits while openBound runs; a file that never
    // opens holds it no longer than openBoundMs.
    property bool playOnceOpened: false
    property int openBoundMs: 5000
    function applyVideoChange() {
        if (videoPlayback.status === MediaPlayer.Loading && openBound.running)
            return
        openBound.stop()
        videoPlayback.stop()
        // Away from recordings the player keeps its stopped file: a new
        // source would make it open one more.
        if (vidPath !== "")
            videoPlayback.source = fileUrl(vidPath)
        if (playOnceOpened && vidPath !== "")
            videoPlayback.play()
        playOnceOpened = false
    }
    // Run a turn later, a change may have been applied meanwhile.
    function applyWaitingChange() {
        if (openBound.running)
            applyVideoChange()
    }
    Timer {
        id: openBound
        interval: viewer.openBoundMs
        onTriggered: viewer.applyVideoChange()
    }

    // The paused frame at 1920 x 1080. The flash swallows touches until the
    // file is written, the grab fails, or the bound runs out.
    function saveVideoScreenShot(path) {
        var file = String(path)
        screenShotFlash.visible = true
        var token = ++shotGrab.token
        var started = videoPlayback.grabToImage(function(result) {
            if (token !== shotGrab.token || !shotGrab.running)
                return
            shotGrab.stop()
            var ok = result.saveToFile(file)
            if (!ok)
                console.warn("could not write " + file)
            flashOff.restart()
            viewer.screenShotSaved(file, ok)
        }, Qt.size(1920, 1080))
        if (!started) {
            console.warn("could not grab the video for " + file)
            ++shotGrab.token
            screenShotFlash.visible = false
            viewer.screenShotSaved(file, false)
            return
        }
        shotGrab.path = file
        shotGrab.restart()
    }

    // A screenshot the card gave no file name for is not taken.
    function showCaptureRefused() {
        screenshotRefusedNotice.show()
    }

    // The photo as shown, stretched to 1920 x 1080, with the shapes on it.
    function saveImageEdit(path) {
        var file = String(path)
        editGrab.path = file
        ++editGrab.token
        editGrab.restart()
        if (canvas.isPhotoLoading())
            editGrab.waitsForPhoto = true
        else
            grabCanvas()
        viewer.imageEdited(false)
    }
    function grabCanvas() {
        editGrab.waitsForPhoto = false
        var file = editGrab.path
        var token = editGrab.token
        canvas.requestPaint()
        var started = canvas.grabToImage(function(result) {
            if (token !== editGrab.token || !editGrab.running)
                return
            editGrab.stop()
            var ok = result.saveToFile(file)
            if (!ok)
                console.warn("could not write " + file)
            viewer.imageEditSaved(file, ok)
        }, Qt.size(1920, 1080))
        if (!started) {
            console.warn("could not grab the annotated photo for " + file)
            editGrab.stop()
            ++editGrab.token
            viewer.imageEditSaved(file, false)
        }
    }

    // True while the top toolbar moves towards where its flag puts it.
    readonly property bool topToolbarSliding: topToolbar.y !== (topToolbar.isShowing ? 0 : -topToolbar.height)

    function toggleToolbars() {
        if (topToolbarSliding)
            return
        topToolbar.isShowing = !topToolbar.isShowing
        bottomToolbar.isShowing = !bottomToolbar.isShowing
    }

    // A new recording starts stopped, whatever the last one was doing.
    onVidPathChanged: {
        playOnceOpened = false
        openBound.restart()
        applyVideoChange()
    }

    onMediaModeChanged: {
        if (mediaMode === eMEDIA_MODE_VIDEO)
            bottomToolbar.isShowing = topToolbar.isShowing
    }

    // Each path part percent-encoded, so that "#" or "?" in an album name stay
    // part of the file name.
    function fileUrl(path) {
        var parts = path.split("/")
        for (var i = 0; i < parts.length; ++i)
            parts[i] = encodeURIComponent(parts[i])
        return "file://" + parts.join("/")
    }

    Timer {
        id: shotGrab
        property int token: 0
        property string path: ""
        interval: viewer.grabBoundMs
        onTriggered: {
            ++token
            console.warn("grab of " + path + " did not complete")
            screenShotFlash.visible = false
            viewer.screenShotSaved(path, false)
        }
    }
    Timer {
        id: editGrab
        property int token: 0
        property string path: ""
        property bool waitsForPhoto: false
        interval: viewer.grabBoundMs
        onTriggered: {
            ++token
            waitsForPhoto = false
            console.warn("grab of " + path + " did not complete")
            viewer.imageEditSaved(path, false)
        }
    }
    Timer {
        id: flashOff
        interval: 250
        onTriggered: screenShotFlash.visible = false
    }

    // ---- photo and canvas ----

    Image {
        id: photo
        objectName: "photo"
        z: 0
        visible: viewer.mediaMode === viewer.eMEDIA_MODE_IMAGE || viewer.mediaMode === viewer.eMEDIA_MODE_EDIT
        y: viewer.toolbarHt
        height: viewer.height - viewer.toolbarHt
        width: height * 16 / 9
        x: (viewer.width - width) / 2
        fillMode: Image.Stretch
        asynchronous: true
        // Decoded at the size it is shown (a 1920 x 1080 photo at about half
        // its size), not whole: a quarter of the decoding and of the texture.
        // The editor loads the photo whole for itself.
        sourceSize: Qt.size(width, height)
        source: viewer.imgPath === "" ? "" : "file:/" + viewer.imgPath
        onStatusChanged: {
            if (status === Image.Error && viewer.mediaMode === viewer.eMEDIA_MODE_IMAGE)
                viewer.mediaUnavailable()
        }
    }

    Canvas {
        id: canvas
        objectName: "canvas"
        z: 1
        x: photo.x
        y: photo.y
        width: 1920
        height: 1080
        antialiasing: true
        visible: editing
        readonly property bool editing: viewer.mediaMode === viewer.eMEDIA_MODE_EDIT
        transform: Scale { origin.x: 0; origin.y: 0; xScale: photo.height / 1080; yScale: photo.height / 1080 }

        readonly property int eMODE_NOTHING: -1
        readonly property int eMODE_ELLIPSE: 0
        readonly property int eMODE_ARROW: 1
        readonly property int eMODE_TEXT: 2
        readonly property int eSHAPE_NONE: -1
        readonly property int eSHAPE_CIRCLE: 0
        readonly property int eSHAPE_LINE: 1
        readonly property int eSHAPE_TEXT: 2
        readonly property int minCircleDiameter: 5
        readonly property int shapeZ: 5
        readonly property int circleRadius: 360
        readonly property int arrowThickness: 6

        property color penColor: "red"
        property int penWidth: 3
        property string annotationText: ""
        property int mode: eMODE_NOTHING
        property bool isDrawing: false
        property url bgImage: ""
        property var currentShape: null
        property int currentShapeType: eSHAPE_NONE
        property bool currentShapeDrawn: false
        property int shapeCount: 0
        property var movableObjectsList: []
        property real startX: 0
        property real startY: 0
        readonly property int finishedShapes: movableObjectsList.length

        ObjectPoint { id: centrePoint; z: canvas.shapeZ }

        onModeChanged: {
            if (mode !== eMODE_NOTHING) {
                topToolbar.isShowing = false
                bottomToolbar.isShowing = false
            }
        }
        // Entering and leaving the editor, not hiding the scene around it.
        onEditingChanged: {
            if (editing) {
                bgImage = photo.source
                if (bgImage != "")
                    loadImage(bgImage)
                requestPaint()
            } else if (photo.source != "") {
                clear()
            }
        }
        onImageLoaded: {
            requestPaint()
            if (editGrab.waitsForPhoto && !isPhotoLoading())
                viewer.grabCanvas()
        }
        // A photo that cannot be loaded is drawn as nothing: the shapes are saved without it.
        function isPhotoLoading() {
            return String(bgImage) !== "" && !isImageLoaded(bgImage) && !isImageError(bgImage)
        }
        onPaint: {
            var ctx = getContext("2d")
            ctx.reset()
            ctx.clearRect(0, 0, width, height)
            if (bgImage != "" && isImageLoaded(bgImage))
                ctx.drawImage(bgImage, 0, 0, width, height)
        }

        function clear() {
            for (var i = 0; i < movableObjectsList.length; ++i)
                movableObjectsList[i].object.destroy()
            movableObjectsList = []
            if (currentShape)
                currentShape.destroy()
            currentShape = null
            currentShapeType = eSHAPE_NONE
            isDrawing = false
            if (bgImage != "")
                unloadImage(bgImage)
            bgImage = ""
            var ctx = getContext("2d")
            if (ctx) {
                ctx.reset()
                ctx.fillStyle = "transparent"
                ctx.clearRect(0, 0, width, height)
            }
            requestPaint()
        }

        function createShape(file, name, props) {
            var component = Qt.createComponent(file)
            if (component.status !== Component.Ready) {
                console.warn(name + component.status)
                return null
            }
            props.z = shapeZ
            var shape = component.createObject(canvas, props)
            if (shape)
                shape.enabled = Qt.binding(function() { return canvas.mode === canvas.eMODE_NOTHING })
            return shape
        }
        function startEllipse(x, y) {
            centrePoint.x = x
            centrePoint.y = y
            currentShape = createShape("Ellipse.qml", "startEllipse: FAIL currentMovableComponent.status -> ",
                                       { midPoint: centrePoint, circleColor: penColor, radius: circleRadius })
            currentShapeType = currentShape ? eSHAPE_CIRCLE : eSHAPE_NONE
        }
        function startLine(x, y) {
            currentShape = createShape("MoveableLine.qml", "startLine: currentMovableComponent.status -> ",
                                       { x: x, y: y, lineColor: penColor, height: arrowThickness })
            currentShapeType = currentShape ? eSHAPE_LINE : eSHAPE_NONE
        }
        function startText(x, y) {
            currentShape = createShape("MoveableText.qml", "startText: currentMovableComponent.status -> ",
                                       { x: x, y: y, dmgMessage: annotationText, textColor: penColor })
            currentShapeType = currentShape ? eSHAPE_TEXT : eSHAPE_NONE
            currentShapeDrawn = currentShape !== null
        }
        function updateShape(x, y) {
            if (!currentShape)
                return
            var dx = x - startX
            var dy = y - startY
            if (currentShapeType === eSHAPE_CIRCLE) {
                centrePoint.x = (startX + x) / 2
                centrePoint.y = (startY + y) / 2
                var diameter = Math.max(minCircleDiameter, Math.sqrt(dx * dx + dy * dy))
                currentShape.width = diameter
                currentShape.height = diameter
                currentShape.circleColor = penColor
                currentShape.radius = circleRadius
                currentShape.visible = true
            } else if (currentShapeType === eSHAPE_LINE) {
                var angle = Math.atan2(dy, dx) * 180 / Math.PI
                currentShape.width = Math.sqrt(dx * dx + dy * dy)
                currentShape.height = arrowThickness
                currentShape.angleView = (angle + 360) % 360
                currentShape.lineColor = penColor
            } else if (currentShapeType === eSHAPE_TEXT) {
                currentShape.x = x
                currentShape.y = y
            }
            currentShapeDrawn = true
        }
        function finishShape() {
            var drawn = currentShape !== null && currentShapeDrawn
            if (drawn) {
                if (currentShapeType === eSHAPE_CIRCLE)
                    currentShape.release()
                var list = movableObjectsList
                list.push({ type: currentShapeType, object: currentShape })
                movableObjectsList = list
                ++shapeCount
            } else if (currentShape) {
                currentShape.destroy()
            }
            currentShape = null
            currentShapeType = eSHAPE_NONE
            currentShapeDrawn = false
            isDrawing = false
            return drawn
        }

        MouseArea {
            objectName: "canvasTouch"
            anchors.fill: parent
            onPressed: {
                canvas.startX = mouse.x
                canvas.startY = mouse.y
                canvas.currentShapeDrawn = false
                if (canvas.mode === canvas.eMODE_ELLIPSE)
                    canvas.startEllipse(mouse.x, mouse.y)
                else if (canvas.mode === canvas.eMODE_ARROW)
                    canvas.startLine(mouse.x, mouse.y)
                else if (canvas.mode === canvas.eMODE_TEXT)
                    canvas.startText(mouse.x, mouse.y)
                canvas.isDrawing = canvas.currentShape !== null
            }
            onPositionChanged: {
                if (canvas.isDrawing)
                    canvas.updateShape(mouse.x, mouse.y)
            }
            onReleased: {
                var toolWasSet = canvas.mode !== canvas.eMODE_NOTHING
                if (toolWasSet && canvas.finishShape())
                    viewer.imageEdited(true)
                canvas.isDrawing = false
                viewer.toggleToolbars()
                canvas.mode = canvas.eMODE_NOTHING
            }
        }
    }

    // ---- video ----

    Video {
        id: videoPlayback
        objectName: "videoPlayback"
        z: 0
        visible: viewer.mediaMode === viewer.eMEDIA_MODE_VIDEO
        y: viewer.toolbarHt
        height: viewer.height - viewer.toolbarHt - Style.bottomToolbarHt
        width: height * 16 / 9
        x: (viewer.width - width) / 2
        notifyInterval: 50
        muted: false
        volume: QtMultimedia.convertVolume(viewer.vidVolume, QtMultimedia.LogarithmicVolumeScale,
                                           QtMultimedia.LinearVolumeScale)

        onDurationChanged: videoProgressBar.total(duration)
        onPositionChanged: videoProgressBar.elapsed(position)
        onPlaybackStateChanged: {
            if (playbackState === MediaPlayer.StoppedState) {
                videoProgressBar.reset()
                viewer.videoStatus(viewer.eVID_STATUS_STOPPED)
                return
            }
            // A stop clears the total; playing again brings it back.
            if (videoProgressBar.totalMs <= 0 && duration > 0)
                videoProgressBar.total(duration)
            viewer.videoStatus(playbackState === MediaPlayer.PlayingState ? viewer.eVID_STATUS_PLAYING
                                                                          : viewer.eVID_STATUS_PAUSED)
        }
        // The first frame stays on screen rather than black.
        onStatusChanged: {
            if (status === MediaPlayer.EndOfMedia) {
                seek(0)
                pause()
            }
            // Out of the player's own report: it may still set its state
            // after this handler, over the change.
            if (openBound.running)
                Qt.callLater(viewer.applyWaitingChange)
        }
        onErrorChanged: {
            if (error === MediaPlayer.NoError)
                return
            console.warn("error playing " + source + " ==> " + errorString)
            if (viewer.mediaMode === viewer.eMEDIA_MODE_VIDEO && viewer.vidPath !== "")
                viewer.mediaUnavailable()
        }
    }

    Rectangle {
        id: unavailableNotice
        objectName: "unavailableNotice"
        z: 4
        visible: viewer.noticeText !== ""
        anchors.centerIn: parent
        width: noticeLabel.implicitWidth + 80
        height: noticeLabel.implicitHeight + 48
        radius: 8
        color: "#cc000000"

        Text {
            id: noticeLabel
            objectName: "unavailableNoticeText"
            anchors.centerIn: parent
            width: Math.min(implicitWidth, viewer.width - 160)
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            color: "#ffffff"
            font.family: Style.fontFamily
            font.pixelSize: 32
            text: viewer.noticeText
        }
    }

    VideoProgressBar {
        id: videoProgressBar
        objectName: "videoProgressBar"
        z: 3
        visible: viewer.mediaMode === viewer.eMEDIA_MODE_VIDEO
        width: viewer.width
        y: Math.min(bottomToolbar.y, viewer.height) - height
        onSeekRequested: videoPlayback.seek(ms)
    }

    // ---- swipe area ----

    MouseArea {
        id: swipeArea
        objectName: "swipeArea"
        z: 2
        visible: !canvas.editing
        y: viewer.toolbarHt
        width: viewer.width
        height: (viewer.mediaMode === viewer.eMEDIA_MODE_VIDEO ? viewer.height - Style.bottomToolbarHt
                                                               : viewer.height) - y
        property real pressX: 0
        property real currentX: 0
        readonly property real dragDistance: pressed ? currentX - pressX : 0
        readonly property real swipeMin: 100

        function indicatorWidth(towards) {
            var d = Math.max(0, towards) / 100
            return 200 * (1 - Math.pow(2, -d))
        }

        onPressed: {
            pressX = mouse.x
            currentX = mouse.x
        }
        onPositionChanged: currentX = mouse.x
        onReleased: {
            var distance = mouse.x - pressX
            currentX = pressX
            if (distance > swipeMin)
                viewer.previousMedia()
            else if (distance < -swipeMin)
                viewer.nextMedia()
            else
                viewer.toggleToolbars()
        }

        SwipeIndicator {
            objectName: "swipeIndicatorLeft"
            onLeftEdge: true
            height: swipeArea.height
            width: swipeArea.indicatorWidth(swipeArea.dragDistance)
        }
        SwipeIndicator {
            objectName: "swipeIndicatorRight"
            onLeftEdge: false
            anchors.right: parent.right
            height: swipeArea.height
            width: swipeArea.indicatorWidth(-swipeArea.dragDistance)
        }
        Rectangle {
            objectName: "swipeMask"
            anchors.fill: parent
            visible: popoutContainer.visible
            color: Style.morvSceneMask
            MouseArea {
                anchors.fill: parent
                onPressed: viewer.buttonClick(viewer.maskButtonID)
            }
        }
    }

    // ---- toolbars ----

    GalleryToolbar {
        id: topToolbar
        objectName: "topToolbar"
        z: 3
        property bool isShowing: true
        width: viewer.width
        height: viewer.toolbarHt
        bgColor: Style.morvGreyColor
        visible: !viewer.isDmgCatVisible
        y: isShowing ? 0 : -height
        Behavior on y { NumberAnimation { duration: viewer.animationLenMs } }

        Rectangle {
            objectName: "topToolbarMask"
            z: 10
            visible: popoutContainer.type !== Types.ePOPOUT_TYPE_NONE
            height: topToolbar.height
            width: popoutContainer.type === Types.ePOPOUT_TYPE_INFO ? topToolbar.width - topToolbar.height
                                                                    : topToolbar.width
            color: Style.morvSceneMask
            MouseArea {
                anchors.fill: parent
                onPressed: viewer.buttonClick(viewer.maskButtonID)
            }
        }
    }

    MediaToolbar {
        id: bottomToolbar
        objectName: "bottomToolbar"
        z: 1
        property bool isShowing: true
        width: viewer.width
        height: Style.bottomToolbarHt
        bgColor: Style.morvGreyColor
        visible: (viewer.mediaMode === viewer.eMEDIA_MODE_VIDEO || viewer.mediaMode === viewer.eMEDIA_MODE_EDIT)
                 && !viewer.isDmgCatVisible
        maskType: popoutContainer.type
        maskButtonID: viewer.maskButtonID
        y: viewer.height - (isShowing ? height : 0)
        Behavior on y { NumberAnimation { duration: viewer.animationLenMs } }
        onMaskClick: viewer.buttonClick(btnId)
    }

    // ---- pop-out and colour tray ----

    Rectangle {
        id: popoutContainer
        objectName: "popoutContainer"
        z: 4
        width: viewer.width / 2
        height: colData.height
        color: "white"
        property int type: Types.ePOPOUT_TYPE_NONE
        visible: colData.children.length > 0
        Column {
            id: colData
            objectName: "colData"
            width: parent.width
        }
    }

    // Everything but the swatch button's column waits while the tray is open.
    Rectangle {
        objectName: "swatchMask"
        z: 4
        visible: viewer.isSwatchVisible
        width: viewer.width * 3 / 4
        height: viewer.height
        color: Style.morvSceneMask
        MouseArea { anchors.fill: parent }
    }
    Rectangle {
        id: colorTray
        objectName: "colorTray"
        z: 4
        visible: viewer.isSwatchVisible
        x: viewer.width / 2
        width: viewer.width / 2
        height: viewer.height - Style.bottomToolbarHt
        color: Style.morvGreyColor
        Grid {
            objectName: "swatchGrid"
            columns: 3
            Repeater {
                model: viewer.trayColors
                ColorSwatch {
                    objectName: "swatch_" + modelData
                    width: colorTray.width / 3
                    height: colorTray.height / 4
                    swatchColor: modelData
                    diameter: 76 + 2 * 5
                    borderWd: 5
                    clickFn: function(colour) {
                        viewer.isSwatchVisible = false
                        canvas.penColor = colour
                        viewer.colorSelected(colour)
                    }
                }
            }
        }
    }

    CaptureRefusedNotice {
        id: screenshotRefusedNotice
        objectName: "screenshotRefusedNotice"
        textObjectName: "screenshotRefusedText"
    }

    // ---- screenshot flash ----

    Rectangle {
        id: screenShotFlash
        objectName: "screenShotFlash"
        z: 5
        anchors.fill: parent
        color: "black"
        visible: false
        MouseArea { anchors.fill: parent }
    }

    // ---- damage-catalogue side menu ----

    Rectangle {
        id: sideMenu
        objectName: "dmgCatMenu"
        z: 6
        visible: viewer.isDmgCatVisible
        x: viewer.width / 2
        width: viewer.width / 2
        height: viewer.height
        color: Style.menuBGColor
        clip: true

        // Touches between the rows stop here.
        MouseArea { anchors.fill: parent }

        MenuRowTitle {
            id: titleRow
            objectName: "titleRow"
            z: 1
            width: sideMenu.width
            height: viewer.menuRowHt
            titleFontSz: Style.menuRowTitleFontSz
            separatorThiccness: Style.menuSeparatorThiccness
            separatorWd: width
            buttonClickFn: function(id) { viewer.buttonClick(id) }
        }
        MorvIconButton {
            objectName: "btnTitleBarAction"
            z: 2
            anchors.right: parent.right
            width: titleRow.contentHt
            clickableWidth: width
            clickableHeight: height
            iconSrc: viewer.titleBarActionBtn === viewer.eDMGCAT_ACTION_ADD
                     ? "qrc:///images/Velquin_t5100_Icons_96px_Plus.svg"
                     : "qrc:///images/Velquin_t5100_Icons_96px_Edit.svg"
            buttonClickFn: function(id) { viewer.buttonClick(id) }
        }
        Rectangle {
            objectName: "bgPickers"
            z: 1
            visible: false
            y: titleRow.height
            width: sideMenu.width
            height: sideMenu.height - titleRow.height
            color: "black"
        }
        Column {
            id: colDmgCat
            objectName: "colDmgCat"
            property int idxInView: 0
            property bool animatePaging: false
            readonly property int rowsPerPage: 4
            readonly property int rowCount: children.length
            width: sideMenu.width
            // Rows take a sixth of this as their height.
            height: viewer.height
            y: (1 - idxInView) * viewer.menuRowHt
            Behavior on y {
                enabled: colDmgCat.animatePaging
                NumberAnimation { id: pagingAnimation; duration: viewer.animationLenMs }
            }
            onChildrenChanged: {
                for (var i = 0; i < children.length; ++i)
                    children[i].buttonClickFn = function(id) { viewer.buttonClick(id) }
                // After rows went, the page shown still holds some.
                if (rowCount > 0 && idxInView > rowCount - 1) {
                    animatePaging = false
                    idxInView = Math.floor((rowCount - 1) / rowsPerPage) * rowsPerPage
                }
            }
            function page(step) {
                animatePaging = true
                idxInView = Math.max(0, Math.min(rowCount - 1, idxInView + step))
            }
        }
        MenuRowPaging {
            objectName: "pagingRow"
            z: 1
            anchors.bottom: parent.bottom
            width: sideMenu.width
            height: viewer.menuRowHt + Style.menuSeparatorThiccness
            upBtnId: 0x10
            dnBtnId: 0x11
            isUpEnabled: colDmgCat.idxInView > 0
            isDnEnabled: colDmgCat.rowCount - colDmgCat.idxInView > colDmgCat.rowsPerPage
            disabledIconColor: Style.menuDisabledGrey
            buttonClickFn: function(id) {
                if (pagingAnimation.running)
                    return
                if (id === 0x10)
                    colDmgCat.page(-colDmgCat.rowsPerPage)
                else if (id === 0x11)
                    colDmgCat.page(colDmgCat.rowsPerPage)
            }
        }
    }
}
