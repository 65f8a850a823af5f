import QtQuick 2.9
import "."

// The strip at the top of the live view. The program writes the values; the
// icons shown follow the accessory at the connector.
Rectangle {
    id: statusBar
    objectName: "topStatusbar"
    height: 35
    color: "#797979"

    property int accessoryMode: 0
    property string iconLEDLevel: "0/4"
    property int iconZoomLevel: 100
    property int iconSDLevel: 0
    property int iconBattLevel: -2
    property int iconReelBattLevel: 0
    property bool showBattIcon: true
    property bool showReelBattIcon: false
    property bool iconWifiOn: true
    property bool iconBtOn: true
    property string iconSonakFrequencyVal: "50 Hz"
    property string iconReelFrequencyVal: "Off"
    property int iconVolumePct: 0
    property string iconDepthVal: "0.00m"
    property string connectedSSID: ""

    // Until the first report the figures read " ???"; the program marks the
    // first report, which may well be the default value.
    property bool sdReported: false
    property bool battReported: false
    property bool reelBattReported: false
    onIconSDLevelChanged: sdReported = true
    onIconBattLevelChanged: battReported = true
    onIconReelBattLevelChanged: reelBattReported = true

    signal zeroMeterCounter()
    // Each clock refresh also refreshes the picture's time stamp.
    signal clockRefreshed()

    readonly property string imageDir: "qrc:///images/statusbar/"
    readonly property string battPrefix: imageDir + "Velquin_t5100_Statusbar-Icons_32px_"

    function percentText(value, known) {
        if (!known)
            return " ???"
        var s = String(value)
        while (s.length < 3)
            s = " " + s
        return s + "%"
    }
    function inModes(modes) {
        return modes.indexOf(accessoryMode) >= 0
    }
    // [image name, red text]
    function unitBattery(level) {
        switch (level) {
        case 100: return ["Battery-100", false]
        case 75: return ["Battery-80", false]
        case 50: return ["Battery-40", false]
        case 25: return ["Battery-20", false]
        case 10: return ["Battery-Empty", false]
        case 0: return ["Battery-Empty-red", true]
        default: return ["Battery-Empty", true]
        }
    }
    // The reel reports any percent: each row of its table holds from its
    // level up to the next one.
    function reelBattery(level) {
        if (level >= 100) return ["Battery-100", false]
        if (level >= 75) return ["Battery-80", false]
        if (level >= 50) return ["Battery-40", false]
        if (level >= 15) return ["Battery-20", false]
        if (level >= 10) return ["Battery-Empty", false]
        if (level >= 5) return ["Battery-Empty", true]
        if (level >= 0) return ["Battery-Empty-red", true]
        return ["Battery-Empty", true]
    }

    Row {
        id: leftGroup
        objectName: "statusLeftGroup"
        x: 16
        height: parent.height
        spacing: 16

        StatusBarIcon {
            objectName: "iconReelBattery"
            anchors.verticalCenter: parent.verticalCenter
            visible: statusBar.inModes([3, 4, 5]) && statusBar.showReelBattIcon
            readonly property var look: statusBar.reelBattery(statusBar.iconReelBattLevel)
            source: statusBar.battPrefix + (statusBar.reelBattReported ? look[0] : "Battery-Empty") + ".svg"
            text: statusBar.percentText(statusBar.iconReelBattLevel, statusBar.reelBattReported)
            textColor: statusBar.reelBattReported && look[1] ? "#e60000" : "#FFFFFF"
        }
        StatusBarIcon {
            objectName: "iconLED"
            anchors.verticalCenter: parent.verticalCenter
            visible: statusBar.inModes([1, 3, 4])
            source: statusBar.imageDir + "Velquin_t5100_Statusbar-Icons_32px_LED.svg"
            text: statusBar.iconLEDLevel
        }
        StatusBarIcon {
            objectName: "iconZoom"
            anchors.verticalCenter: parent.verticalCenter
            visible: statusBar.inModes([1, 3, 4])
            source: statusBar.imageDir + "Velquin_t5100_Statusbar-Icons_32px_Zoom.svg"
            text: statusBar.percentText(statusBar.iconZoomLevel, true)
        }
        StatusBarIcon {
            objectName: "iconReelFrequency"
            anchors.verticalCenter: parent.verticalCenter
            visible: statusBar.inModes([3, 4, 5])
            source: statusBar.imageDir + "icon-t5100-SONAK-frequecy.svg"
            text: statusBar.iconReelFrequencyVal
        }
        StatusBarIcon {
            objectName: "iconSonakFrequency"
            anchors.verticalCenter: parent.verticalCenter
            visible: statusBar.inModes([2, 5])
            source: statusBar.imageDir + "icon-t5100-SONAK-frequecy.svg"
            text: statusBar.iconSonakFrequencyVal
        }
        StatusBarIcon {
            objectName: "iconVolume"
            anchors.verticalCenter: parent.verticalCenter
            visible: statusBar.inModes([2, 5])
            source: statusBar.imageDir + "icon-t5100-SONAK-volume.svg"
            text: statusBar.iconVolumePct + "%"
        }
        StatusBarIcon {
            objectName: "iconDepth"
            anchors.verticalCenter: parent.verticalCenter
            visible: statusBar.inModes([2, 5])
            source: statusBar.imageDir + "icon-t5100-SONAK-depth.svg"
            text: statusBar.iconDepthVal
        }
    }

    Text {
        id: clock
        objectName: "txtClockIcon"
        property bool isFastUpdates: false
        property int fastCount: 0
        readonly property int centredX: (statusBar.width - width) / 2
        readonly property int leftEnd: leftGroup.x + (leftGroup.width > 0 ? leftGroup.width + 16 : 0)
        x: leftEnd > centredX ? leftEnd : centredX
        anchors.verticalCenter: parent.verticalCenter
        color: "#FFFFFF"
        font.bold: true
        font.pointSize: 15

        function refresh() {
            text = Qt.formatTime(new Date(), "hh:mm")
            statusBar.clockRefreshed()
        }
        onIsFastUpdatesChanged: {
            console.log("fast updates = " + isFastUpdates)
            fastCount = 0
            clockTimer.restart()
        }
        Component.onCompleted: refresh()

        Timer {
            id: clockTimer
            interval: clock.isFastUpdates ? 250 : 20000
            repeat: true
            running: true
            onTriggered: {
                clock.refresh()
                if (clock.isFastUpdates && ++clock.fastCount > 20)
                    clock.isFastUpdates = false
            }
        }
    }

    Row {
        objectName: "statusRightGroup"
        anchors.right: parent.right
        anchors.rightMargin: 16
        height: parent.height
        spacing: 16

        StatusBarIcon {
            objectName: "iconHeadset"
            anchors.verticalCenter: parent.verticalCenter
            visible: statusBar.inModes([2, 5])
            source: statusBar.imageDir + "icon-t5100-SONAK-headphone.svg"
        }
        StatusBarIcon {
            objectName: "iconWifi"
            anchors.verticalCenter: parent.verticalCenter
            visible: statusBar.inModes([4, 5])
            source: statusBar.imageDir + "Velquin_t5100_Statusbar-Icons_32px_Wi-Fi.svg"
            textSize: 12
        }
        StatusBarIcon {
            objectName: "iconBluetooth"
            anchors.verticalCenter: parent.verticalCenter
            visible: statusBar.iconBtOn
            source: statusBar.imageDir + "Velquin_t5100_Statusbar-Icons_32px_Bluetooth.svg"
            imageScale: 0.7
        }
        StatusBarIcon {
            objectName: "iconSDCard"
            anchors.verticalCenter: parent.verticalCenter
            source: statusBar.imageDir + (statusBar.iconSDLevel < 25 ? "Velquin_t5100_Statusbar-Icons_32px_SD-CardFull.svg"
                                                                     : "Velquin_t5100_Statusbar-Icons_32px_SD-Card.svg")
            text: statusBar.percentText(statusBar.iconSDLevel, statusBar.sdReported)
            textLeft: true
        }
        StatusBarIcon {
            objectName: "iconBattery"
            anchors.verticalCenter: parent.verticalCenter
            visible: statusBar.showBattIcon
            readonly property var look: statusBar.unitBattery(statusBar.iconBattLevel)
            source: statusBar.battPrefix + (statusBar.battReported ? look[0] : "Battery-Empty") + ".svg"
            text: statusBar.percentText(statusBar.iconBattLevel, statusBar.battReported)
            textColor: statusBar.battReported && look[1] ? "#e60000" : "#FFFFFF"
            textLeft: true
        }
    }
}
