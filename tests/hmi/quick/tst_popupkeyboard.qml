import QtQuick 2.9
import QtTest 1.2
import QtQuick.VirtualKeyboard 2.2

// The popup document with its on-screen keyboard, driven as a user would.
Item {
    id: root
    width: 1024
    height: 600

    Component {
        id: popupComponent
        Loader { source: "qrc:/qml/MorvPopup.qml" }
    }

    TestCase {
        name: "PopupKeyboard"
        when: windowShown

        function makePopup(props) {
            var loader = createTemporaryObject(popupComponent, root)
            tryCompare(loader, "status", Loader.Ready)
            var popup = loader.item
            popup.width = root.width
            popup.height = root.height
            for (var key in props)
                popup[key] = props[key]
            popup.visible = true
            return popup
        }

        function test_keyboardTypesIntoEntry() {
            var popup = makePopup({ hasEditText: true, questionText: "New Entry" })
            var input = findChild(popup, "popupTextInput")
            var panel = findChild(popup, "popupInputPanel")
            var box = findChild(popup, "popupBox")
            verify(!panel.active)
            input.forceActiveFocus()
            tryCompare(panel, "active", true)
            // While the keyboard is up the box moves to the top, the panel to the bottom.
            tryCompare(box, "y", 0)
            compare(panel.y, popup.height - panel.height)
            // The layout brings its input method once it has loaded.
            tryVerify(function() { return InputContext.inputEngine.inputMethod !== null })
            var keys = [[Qt.Key_R, "r"], [Qt.Key_O, "o"], [Qt.Key_O, "o"], [Qt.Key_T, "t"]]
            for (var i = 0; i < keys.length; ++i)
                InputContext.inputEngine.virtualKeyClick(keys[i][0], keys[i][1], 0)
            compare(popup.txtInput, "root")
            compare(input.text, "root")
        }

        function test_renameStartsWithTheName() {
            var popup = makePopup({ hasEditText: true, initInputText: "Album 7" })
            compare(popup.txtInput, "Album 7")
        }

        function test_boxHeight_data() {
            return [
                { tag: "question, two buttons", props: {}, height: 161 + 78 },
                { tag: "no buttons", props: { hasLeftButton: false, hasRightButton: false }, height: 239 },
                { tag: "entry", props: { hasEditText: true }, height: 80.5 + 78 + 80.5 },
                { tag: "sonak", props: { hasLeftButton: false, sonakMeasurement: "1.4 m" }, height: 108 + 78 + 218 }
            ]
        }

        function test_boxHeight(data) {
            var popup = makePopup(data.props)
            var box = findChild(popup, "popupBox")
            // The text area: 234 less the button row, plus 5; halved with the entry.
            fuzzyCompare(box.height, data.height, 1)
        }

        function test_pressOnButtonReportsItsId() {
            var popup = makePopup({})
            findChild(popup, "btnLeft").buttonId = 520
            findChild(popup, "btnRight").buttonId = 521
            var spy = createTemporaryQmlObject("import QtTest 1.2; SignalSpy {}", root)
            spy.target = popup
            spy.signalName = "buttonClick"
            mousePress(findChild(popup, "btnRight"))
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0], 521)
            popup.hasLeftButton = false
            popup.visible = true
            compare(findChild(popup, "btnRight").width, 532)
        }
    }
}
