import QtQuick 2.9
import "."

// Day, month and year wheels (day-month-year). Years run from 2019 to 2037;
// the day list follows the month and year shown. Reports all three values
// whenever a wheel's centre value changes.
Item {
    id: date
    property int day: 1
    property int month: 1
    property int year: 2019
    property string format: "dd-mm-yyyy"
    readonly property int firstYear: 2019
    readonly property int lastYear: 2037
    readonly property int spacingAndMargin: 24
    property bool rebuilding: false

    signal dateChanged(int day, int month, int year)

    function range(first, last) {
        var list = []
        for (var i = first; i <= last; ++i)
            list.push(i)
        return list
    }
    function isLeap(y) { return (y % 4 === 0 && y % 100 !== 0) || y % 400 === 0 }
    function daysIn(m, y) {
        if (m === 2)
            return isLeap(y) ? 29 : 28
        return [4, 6, 9, 11].indexOf(m) >= 0 ? 30 : 31
    }
    // The day list for the month and year on the wheels; the day keeps its
    // number when the month has it, else becomes 1.
    function rebuildDays(wantedDay) {
        var days = daysIn(monthWheel.value, yearWheel.value)
        rebuilding = true
        dayWheel.model = range(1, days)
        dayWheel.currentIndex = wantedDay >= 1 && wantedDay <= days ? wantedDay - 1 : 0
        rebuilding = false
    }
    function report() {
        if (rebuilding)
            return
        reporting = true
        day = dayWheel.value
        month = monthWheel.value
        year = yearWheel.value
        reporting = false
        dateChanged(dayWheel.value, monthWheel.value, yearWheel.value)
    }
    // Values written from outside arrive one by one: the day asked for is
    // kept until month and year are there to check it against.
    function applyOutside(setWheel) {
        applying = true
        setWheel()
        applying = false
        rebuildDays(requestedDay)
        report()
    }

    property int requestedDay: 1
    property bool applying: false
    property bool reporting: false

    onDayChanged: if (!reporting) { requestedDay = day; applyOutside(function() {}) }
    onMonthChanged: if (!reporting) applyOutside(function() {
        monthWheel.currentIndex = month >= 1 && month <= 12 ? month - 1 : 0
    })
    onYearChanged: if (!reporting) applyOutside(function() {
        var i = yearWheel.indexOfValue(year)
        yearWheel.currentIndex = i >= 0 ? i : 0
    })

    Row {
        x: date.spacingAndMargin
        y: date.spacingAndMargin
        spacing: date.spacingAndMargin
        MorvNumberWheel {
            id: dayWheel
            objectName: "dayWheel"
            width: (date.width - 96) / 3
            height: date.height - 2 * date.spacingAndMargin
            model: date.range(1, 31)
            onValueChanged: if (!date.applying) date.report()
        }
        MorvNumberWheel {
            id: monthWheel
            objectName: "monthWheel"
            width: (date.width - 96) / 3
            height: date.height - 2 * date.spacingAndMargin
            model: date.range(1, 12)
            onValueChanged: {
                if (date.applying)
                    return
                date.rebuildDays(dayWheel.value)
                date.report()
            }
        }
        MorvNumberWheel {
            id: yearWheel
            objectName: "yearWheel"
            width: (date.width - 96) / 3
            height: date.height - 2 * date.spacingAndMargin
            model: date.range(date.firstYear, date.lastYear)
            onValueChanged: {
                if (date.applying)
                    return
                date.rebuildDays(dayWheel.value)
                date.report()
            }
        }
    }
}
