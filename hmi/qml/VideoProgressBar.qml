import QtQuick 2.6
import "."

// Elapsed time as a red bar along the bottom with a bubble at its end, and the
// total time at the right. A release on it asks to seek there.
Item {
    id: progress
    property string elapsedTime: "0:00"
    property string startTime: "0:00"
    property string totalTime: "0:00"
    property int progressPercent: 0
    property real totalMs: 0
    property color barColor: Style.morvRedColor
    property color fontColor: "white"
    property int fontSz: 16
    readonly property real barHt: 12
    signal seekRequested(real ms)

    height: bubble.height + barHt + 8

    // Whole seconds as m:ss (no leading zero on the minutes).
    function timeText(ms) {
        var seconds = Math.round(Math.max(0, ms) / 1000)
        var rest = seconds % 60
        return Math.floor(seconds / 60) + ":" + (rest < 10 ? "0" : "") + rest
    }
    function elapsed(ms) {
        // A length the player does not know yet, or only estimated (a
        // recording written as a stream) and short: the total follows the
        // position past it.
        if (ms > totalMs)
            total(ms)
        elapsedTime = timeText(ms)
        if (totalMs > 0)
            progressPercent = Math.round(ms / totalMs * 100)
    }
    function total(ms) {
        totalMs = ms
        totalTime = timeText(ms)
    }
    function reset() {
        totalMs = 0
        elapsedTime = "0:00"
        progressPercent = 0
    }

    Rectangle {
        id: bar
        objectName: "progressBar"
        anchors.bottom: parent.bottom
        height: progress.barHt
        width: progress.width * Math.min(100, Math.max(0, progress.progressPercent)) / 100
        color: progress.barColor
    }
    ProgressBubble {
        id: bubble
        objectName: "progressBubble"
        anchors.bottom: bar.top
        anchors.bottomMargin: 4
        startX: 0
        stopX: progress.width
        targetX: bar.width
        text: progress.elapsedTime
    }
    Text {
        objectName: "totalTimeText"
        anchors.right: parent.right
        anchors.rightMargin: 25
        anchors.bottom: bar.top
        anchors.bottomMargin: 4
        text: progress.totalTime
        color: progress.fontColor
        font.pointSize: progress.fontSz
        font.bold: true
    }
    MouseArea {
        anchors.fill: parent
        onReleased: {
            if (progress.width > 0)
                progress.seekRequested(mouse.x / progress.width * progress.totalMs)
        }
    }
}
