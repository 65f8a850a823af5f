import QtQuick 2.9
import "."

// The service screen: versions, battery, temperatures, Wi-Fi, runtime, data
// logging and accessory state on page 1, the Sonak locator on page 2, colour
// pages 3 to 5 and a touch trace on page 6, behind an access-code keypad.
Rectangle {
    id: engMenuScene
    color: "white"

    property bool isSecurityScreenVisible: true
    property int battADC: 0
    property int battPct: 0
    property bool isBattExt: true
    property string reelTemp: "???"
    property int reelBattADC: 0
    property int reelBattPct: 0
    property int meterCounts: 0
    property string accessoryThermZone0Temp: "???"
    property string accessoryThermZone1Temp: "???"
    property bool uiuControllerStatus: false
    property string videoNode: "???"
    property bool dacControllerOneExist: false
    property bool dacControllerTwoExist: false
    property bool ostrelExist: false
    property bool bridgeChipExist: false
    property bool tempSensorExist: false
    property string wifiMode: "offline"
    property string wifiMAC: ""
    property string wifiIP: ""
    property string wifiSSID: ""
    property string uiVersion: ""
    property string dravikVersion: ""
    property string btnBrdVersion: ""
    property string sonakVersion: ""
    property string thermZone0Name: ""
    property string thermZone1Name: ""
    property string thermZone0Temp: "???"
    property string thermZone1Temp: "???"
    property string batteryTemp: "???"
    property string sonakDepth: ""
    property string sonakSigStren: ""
    property string sonakFreq: ""
    property int totalPwrCycleCnt: 0
    property int totalRuntime: 0
    property int sonakStatus: 0
    property int pageNumber: 1
    readonly property int maxPageNum: 6
    property bool areNavButtonsVisible: true
    property bool isDataLogging: false
    property bool forceHotspotUsed: false
    // The home scene's item, for the accessory type and mode.
    property var homeSceneItem: null
    readonly property int accessoryMode: homeSceneItem ? homeSceneItem.accessoryMode : 0
    readonly property bool isReel: accessoryMode >= 3 && accessoryMode <= 5

    readonly property int eSONAK_STATUS_DISCON: 0
    readonly property int eSONAK_STATUS_SIGSTR: 1
    readonly property int eSONAK_STATUS_DEPTH: 2
    readonly property int eSONAK_STATUS_CALIB: 3
    readonly property int eSONAK_STATUS_BALAN: 5

    signal buttonClick(int btnId)
    // The keypad's entry; the program checks it.
    signal accessCodeEntered(string code)

    function accessoryTypeText() {
        if (homeSceneItem && typeof homeSceneItem.getAccessoryModeString === "function")
            return homeSceneItem.getAccessoryModeString()
        return ["None", "Quell", "Sonak", "Reel DIN9", "Reel Wi-Fi", "Sonak + Reel Wi-Fi"][accessoryMode] || "???"
    }
    function sonakStatusText() {
        switch (sonakStatus) {
        case eSONAK_STATUS_DISCON: return "disconnected"
        case eSONAK_STATUS_SIGSTR: return "sig = " + sonakSigStren + "\ndepth = " + sonakDepth
        case eSONAK_STATUS_CALIB: return "calibrating..."
        case eSONAK_STATUS_BALAN: return "balancing..."
        case eSONAK_STATUS_DEPTH: return "measuring depth..."
        default: return ""
        }
    }



    Item {
        id: page1
        objectName: "engPage1"
        anchors.fill: parent
        anchors.margins: 20
        visible: engMenuScene.pageNumber === 1

        Grid {
            columns: 3
            spacing: 20
            Rectangle {
                width: 310; height: 150; color: "grey"; border.color: "black"; border.width: 2; radius: 10
                Column {
                    anchors.centerIn: parent
                    Repeater {
                        model: [" UI   : " + engMenuScene.uiVersion, "Dravik   : " + engMenuScene.dravikVersion,
                                "btnbrd: " + engMenuScene.btnBrdVersion, "sonak: " + engMenuScene.sonakVersion]
                        Text { text: modelData; color: "white"; font.pointSize: 20; textFormat: Text.PlainText }
                    }
                }
            }
            Rectangle {
                width: 310; height: 150; color: "grey"; border.color: "black"; border.width: 2; radius: 10
                Column {
                    anchors.centerIn: parent
                    Text {
                        text: engMenuScene.isBattExt ? "EXTERNAL BATT" : "INTERNAL BATT"
                        color: "white"; font.bold: true; font.pointSize: 15
                    }
                    Text { text: "batt ADC: " + engMenuScene.battADC; color: "white"; font.pointSize: 15 }
                    Text { text: "batt pct: " + engMenuScene.battPct; color: "white"; font.pointSize: 15 }
                    Text { text: "batt Temp ADC: " + engMenuScene.batteryTemp; color: "white"; font.pointSize: 15 }
                }
            }
            Rectangle {
                width: 310; height: 150; color: "grey"; border.color: "black"; border.width: 2; radius: 10
                Column {
                    anchors.centerIn: parent
                    Text {
                        text: engMenuScene.thermZone0Name + engMenuScene.thermZone0Temp
                        color: "white"; font.pointSize: 15
                    }
                    Text {
                        text: engMenuScene.thermZone1Name + engMenuScene.thermZone1Temp
                        color: "white"; font.pointSize: 15
                    }
                }
            }
            Rectangle {
                width: 310; height: 190; color: "grey"; border.color: "black"; border.width: 2; radius: 10
                Column {
                    x: 10; y: 8; spacing: 2
                    Text { text: "mode :   " + engMenuScene.wifiMode; color: "white"; font.bold: true; font.pointSize: 13 }
                    Text { text: "MAC  :   " + engMenuScene.wifiMAC; color: "white"; font.pointSize: 13 }
                    Text {
                        objectName: "wifiIPText"
                        text: "IP   :   " + engMenuScene.wifiIP; color: "white"; font.pointSize: 13
                        textFormat: Text.PlainText
                    }
                    Text {
                        text: "SSID :   " + engMenuScene.wifiSSID; color: "white"; font.pointSize: 13
                        textFormat: Text.PlainText; width: 290; elide: Text.ElideRight
                    }
                    Rectangle {
                        id: forceHotspotButton
                        objectName: "btnForceHotspot"
                        readonly property bool isEnabled: engMenuScene.wifiMode !== "hotspot"
                                                          && !engMenuScene.forceHotspotUsed
                        width: 200; height: 45; radius: 20
                        color: isEnabled ? "red" : "#aa0000"
                        Text {
                            anchors.centerIn: parent
                            text: "Force Hotspot"
                            color: forceHotspotButton.isEnabled ? "white" : "#dddddd"
                        }
                        MouseArea {
                            anchors.fill: parent
                            enabled: forceHotspotButton.isEnabled
                            onClicked: {
                                engMenuScene.forceHotspotUsed = true
                                engMenuScene.buttonClick(0x200)
                            }
                        }
                    }
                }
            }
            Rectangle {
                width: 310; height: 190; color: "grey"; border.color: "black"; border.width: 2; radius: 10
                Column {
                    anchors.centerIn: parent
                    spacing: 6
                    Text {
                        objectName: "runtimeText"
                        text: "Runtime (min):" + engMenuScene.totalRuntime; color: "white"; font.pointSize: 15
                    }
                    Text { text: "Power Cycles:" + engMenuScene.totalPwrCycleCnt; color: "white"; font.pointSize: 15 }
                    Text { text: "Data Logging"; color: "white"; font.pointSize: 15 }
                    Rectangle {
                        objectName: "btnDataLogging"
                        width: 200; height: 45; radius: 20
                        color: engMenuScene.isDataLogging ? "red" : "#aa0000"
                        Text {
                            anchors.centerIn: parent
                            text: engMenuScene.isDataLogging ? "Enabled" : "Disabled"
                            color: engMenuScene.isDataLogging ? "white" : "#dddddd"
                        }
                        MouseArea { anchors.fill: parent; onClicked: engMenuScene.buttonClick(0x405) }
                    }
                }
            }
            Rectangle {
                width: 310; height: 190; color: "grey"; border.color: "black"; border.width: 2; radius: 10
                Flickable {
                    anchors.fill: parent
                    anchors.margins: 8
                    contentHeight: accessoryColumn.height
                    clip: true
                    Column {
                        id: accessoryColumn
                        Text { text: "ACCESSORY STATS"; color: "white"; font.bold: true; font.pointSize: 11 }
                        Text { text: "Type: " + engMenuScene.accessoryTypeText(); color: "white"; font.pointSize: 11 }
                        Repeater {
                            model: engMenuScene.isReel ? [
                                "Battery ADC: " + engMenuScene.reelBattADC,
                                "Battery Percent: " + engMenuScene.reelBattPct,
                                "Meter Counts: " + engMenuScene.meterCounts,
                                "CPU Temp: " + engMenuScene.accessoryThermZone0Temp,
                                "GPU Temp: " + engMenuScene.accessoryThermZone1Temp,
                                "DAC Controller 1 Exist?: " + engMenuScene.dacControllerOneExist,
                                "DAC Controller 2 Exist?: " + engMenuScene.dacControllerTwoExist,
                                "Ostrel Exist?: " + engMenuScene.ostrelExist,
                                "BridgeChip Exist?: " + engMenuScene.bridgeChipExist] : []
                            Text { text: modelData; color: "white"; font.pointSize: 11 }
                        }
                        Repeater {
                            model: engMenuScene.isReel || engMenuScene.accessoryMode === 1 ? [
                                "Imager Temp: " + engMenuScene.reelTemp,
                                "Video Node: " + engMenuScene.videoNode,
                                "Accelerometer Exist?: " + engMenuScene.uiuControllerStatus,
                                "Temp Sensor Exist?: " + engMenuScene.tempSensorExist] : []
                            Text { text: modelData; color: "white"; font.pointSize: 11; textFormat: Text.PlainText }
                        }
                    }
                }
            }
        }
    }

    Item {
        id: page2
        objectName: "engPage2"
        anchors.fill: parent
        anchors.margins: 20
        visible: engMenuScene.pageNumber === 2
        Rectangle {
            width: 500; height: 420; color: "grey"; border.color: "black"; border.width: 2; radius: 10
            anchors.horizontalCenter: parent.horizontalCenter
            Column {
                anchors.centerIn: parent
                spacing: 12
                Row {
                    spacing: 12
                    anchors.horizontalCenter: parent.horizontalCenter
                    Rectangle {
                        objectName: "btnFreqPrev"
                        width: 60; height: 60; color: "blue"
                        Text { anchors.centerIn: parent; text: "<"; color: "white"; font.pointSize: 20 }
                        MouseArea { anchors.fill: parent; onClicked: engMenuScene.buttonClick(0x402) }
                    }
                    Text {
                        objectName: "sonakFreqText"
                        width: 160; height: 60
                        horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                        text: engMenuScene.sonakFreq; color: "white"; font.pointSize: 15
                    }
                    Rectangle {
                        objectName: "btnFreqNext"
                        width: 60; height: 60; color: "blue"
                        Text { anchors.centerIn: parent; text: ">"; color: "white"; font.pointSize: 20 }
                        MouseArea { anchors.fill: parent; onClicked: engMenuScene.buttonClick(0x403) }
                    }
                }
                Repeater {
                    model: [{ label: "Calibrate", colour: "red", id: 0x400 },
                            { label: "Balance", colour: "green", id: 0x401 },
                            { label: "Depth Meas", colour: "blue", id: 0x404 }]
                    Rectangle {
                        objectName: "btnSonak" + modelData.id
                        readonly property bool isEnabled: engMenuScene.sonakStatus === engMenuScene.eSONAK_STATUS_SIGSTR
                        width: 300; height: 60; radius: 10
                        color: isEnabled ? modelData.colour : "#aa0000"
                        Text { anchors.centerIn: parent; text: modelData.label; color: "white"; font.pointSize: 15 }
                        MouseArea {
                            anchors.fill: parent
                            enabled: parent.isEnabled
                            onClicked: engMenuScene.buttonClick(modelData.id)
                        }
                    }
                }
                Text {
                    objectName: "sonakStatusText"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: engMenuScene.sonakStatusText(); color: "white"; font.pointSize: 15
                }
            }
        }
    }

    // Colour pages: a tap hides or shows the buttons.
    Rectangle {
        objectName: "engColourPage"
        anchors.fill: parent
        visible: engMenuScene.pageNumber >= 3 && engMenuScene.pageNumber <= 5
        color: ["#ff0000", "#00ff00", "#0000ff"][Math.max(0, Math.min(2, engMenuScene.pageNumber - 3))]
        MouseArea {
            anchors.fill: parent
            onClicked: engMenuScene.areNavButtonsVisible = !engMenuScene.areNavButtonsVisible
        }
    }

    // Touch trace.
    Rectangle {
        objectName: "engTouchPage"
        anchors.fill: parent
        visible: engMenuScene.pageNumber === 6
        color: "black"
        Rectangle { id: touchMark; width: 5; height: 5; color: "white" }
        MouseArea {
            anchors.fill: parent
            onPressed: { touchMark.x = mouse.x - 2; touchMark.y = mouse.y - 2 }
            onPositionChanged: { touchMark.x = mouse.x - 2; touchMark.y = mouse.y - 2 }
        }
    }

    // Access-code keypad.
    Rectangle {
        id: securityScreen
        objectName: "securityScreen"
        anchors.fill: parent
        color: "red"
        visible: engMenuScene.isSecurityScreenVisible
        property string typed: ""
        MouseArea { anchors.fill: parent }
        Text {
            objectName: "typedCode"
            anchors.bottom: keypad.top
            anchors.bottomMargin: 35
            anchors.horizontalCenter: parent.horizontalCenter
            text: securityScreen.typed
            color: "white"
            font.pointSize: 20
        }
        Grid {
            id: keypad
            anchors.centerIn: parent
            columns: 3
            spacing: 15
            Repeater {
                model: [{ t: "1", id: 1 }, { t: "2", id: 2 }, { t: "3", id: 3 }, { t: "4", id: 4 }, { t: "5", id: 5 },
                        { t: "6", id: 6 }, { t: "7", id: 7 }, { t: "8", id: 8 }, { t: "9", id: 9 },
                        { t: ">>", id: -1 }, { t: "0", id: 0 }, { t: "<<", id: -2 }]
                Rectangle {
                    objectName: "key" + modelData.t
                    width: 85; height: 85; radius: 20; color: "white"
                    Text { anchors.centerIn: parent; text: modelData.t; font.pointSize: 20 }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: {
                            if (modelData.id === -1)
                                engMenuScene.accessCodeEntered(securityScreen.typed)
                            else if (modelData.id === -2)
                                securityScreen.typed = securityScreen.typed.slice(0, -1)
                            else
                                securityScreen.typed += modelData.t
                        }
                    }
                }
            }
        }
    }

    // Page buttons.
    Row {
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 10
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 20
        Rectangle {
            objectName: "btnPagePrev"
            width: 80; height: 80; radius: 20; color: "red"
            opacity: engMenuScene.pageNumber > 1 && engMenuScene.areNavButtonsVisible
                     && !engMenuScene.isSecurityScreenVisible ? 1 : 0
            Text { anchors.centerIn: parent; text: "<"; color: "white"; font.pointSize: 20 }
            MouseArea {
                anchors.fill: parent
                enabled: parent.opacity > 0
                onClicked: engMenuScene.pageNumber -= 1
            }
        }
        Rectangle {
            objectName: "btnExit"
            width: 120; height: 80; radius: 20; color: "red"
            visible: engMenuScene.areNavButtonsVisible
            Text { anchors.centerIn: parent; text: "Exit"; color: "white"; font.pointSize: 20 }
            MouseArea { anchors.fill: parent; onClicked: engMenuScene.buttonClick(0x100) }
        }
        Rectangle {
            objectName: "btnPageNext"
            width: 80; height: 80; radius: 20; color: "red"
            opacity: engMenuScene.pageNumber < engMenuScene.maxPageNum && engMenuScene.areNavButtonsVisible
                     && !engMenuScene.isSecurityScreenVisible ? 1 : 0
            Text { anchors.centerIn: parent; text: ">"; color: "white"; font.pointSize: 20 }
            MouseArea {
                anchors.fill: parent
                enabled: parent.opacity > 0
                onClicked: engMenuScene.pageNumber += 1
            }
        }
    }
}
