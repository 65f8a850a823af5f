import QtQuick 2.9
import QtQuick.Controls 2.2

// The manual exposure slider under the status bar, with its exit icon.
Item {
    id: exposure
    objectName: "manualExposure"
    height: 75

    property double sliderValue: 50
    signal exit()
    signal updateValue(int value)
    signal sliderPressed()

    onSliderValueChanged: {
        if (!slider.pressed)
            slider.value = sliderValue
    }

    Rectangle {
        anchors.fill: parent
        color: "#80000000"
    }
    Image {
        id: exitIcon
        objectName: "exposureExit"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        width: 64
        height: 64
        sourceSize: Qt.size(64, 64)
        source: "qrc:///images/Velquin_t5100_Icons_96px_Manual_Exposure_Cancel.svg"
        MouseArea {
            anchors.fill: parent
            onClicked: exposure.exit()
        }
    }
    Slider {
        id: slider
        objectName: "exposureSlider"
        anchors.left: exitIcon.right
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        // A larger touch area than the bar it shows.
        height: exposure.height * 1.5
        from: 0
        to: 100
        stepSize: 1
        value: 50
        onValueChanged: {
            if (pressed)
                exposure.updateValue(Math.round(value))
        }
        onPressedChanged: {
            if (pressed)
                exposure.sliderPressed()
        }
    }
}
