import QtQuick 2.9
import "."

// Hour (00..23) and minute (00..59) wheels. Reports both values whenever
// either wheel's centre value changes.
Item {
    id: clock
    property int hour: 0
    property int minute: 0
    property bool is24hr: true
    readonly property int spacingAndMargin: 24

    signal clockChanged(int hour, int minute)

    function range(first, last) {
        var list = []
        for (var i = first; i <= last; ++i)
            list.push(i)
        return list
    }
    function indexFor(value, last) { return value >= 0 && value <= last ? value : 0 }

    onHourChanged: hourWheel.currentIndex = indexFor(hour, 23)
    onMinuteChanged: minuteWheel.currentIndex = indexFor(minute, 59)

    Row {
        x: clock.spacingAndMargin
        y: clock.spacingAndMargin
        spacing: clock.spacingAndMargin
        MorvNumberWheel {
            id: hourWheel
            objectName: "hourWheel"
            width: (clock.width - 72) / 2
            height: clock.height - 2 * clock.spacingAndMargin
            model: clock.range(0, 23)
            onValueChanged: {
                clock.hour = value
                clock.clockChanged(hourWheel.value, minuteWheel.value)
            }
        }
        MorvNumberWheel {
            id: minuteWheel
            objectName: "minuteWheel"
            width: (clock.width - 72) / 2
            height: clock.height - 2 * clock.spacingAndMargin
            model: clock.range(0, 59)
            onValueChanged: {
                clock.minute = value
                clock.clockChanged(hourWheel.value, minuteWheel.value)
            }
        }
    }
}
