import QtQuick 2.0
import QtQuick.VirtualKeyboard 2.1

// Letters of the simulated unit's keyboard (the unit brings its own layouts
// with the keyboard); a long press offers the accented forms.
KeyboardLayout {
    inputMode: InputEngine.InputMode.Latin
    keyWeight: 160
    KeyboardRow {
        Key {
            key: Qt.Key_Q
            text: "q"
        }
        Key {
            key: Qt.Key_W
            text: "w"
        }
        Key {
            key: Qt.Key_E
            text: "e"
            alternativeKeys: "eéèêëē"
        }
        Key {
            key: Qt.Key_R
            text: "r"
            alternativeKeys: "rř"
        }
        Key {
            key: Qt.Key_T
            text: "t"
            alternativeKeys: "tţť"
        }
        Key {
            key: Qt.Key_Y
            text: "y"
            alternativeKeys: "yýÿ"
        }
        Key {
            key: Qt.Key_U
            text: "u"
            alternativeKeys: "uúùûüū"
        }
        Key {
            key: Qt.Key_I
            text: "i"
            alternativeKeys: "iíìîïī"
        }
        Key {
            key: Qt.Key_O
            text: "o"
            alternativeKeys: "oóòôöõøœ"
        }
        Key {
            key: Qt.Key_P
            text: "p"
        }
        BackspaceKey {
            weight: 240
        }
    }
    KeyboardRow {
        FillerKey {
            weight: 60
        }
        Key {
            key: Qt.Key_A
            text: "a"
            alternativeKeys: "aáàâäãåæ"
        }
        Key {
            key: Qt.Key_S
            text: "s"
            alternativeKeys: "sśšşß"
        }
        Key {
            key: Qt.Key_D
            text: "d"
            alternativeKeys: "dďđ"
        }
        Key {
            key: Qt.Key_F
            text: "f"
        }
        Key {
            key: Qt.Key_G
            text: "g"
            alternativeKeys: "gğ"
        }
        Key {
            key: Qt.Key_H
            text: "h"
        }
        Key {
            key: Qt.Key_J
            text: "j"
        }
        Key {
            key: Qt.Key_K
            text: "k"
        }
        Key {
            key: Qt.Key_L
            text: "l"
            alternativeKeys: "lłľ"
        }
        EnterKey {
            weight: 340
        }
    }
    KeyboardRow {
        ShiftKey {
            weight: 220
        }
        Key {
            key: Qt.Key_Z
            text: "z"
            alternativeKeys: "zźżž"
        }
        Key {
            key: Qt.Key_X
            text: "x"
        }
        Key {
            key: Qt.Key_C
            text: "c"
            alternativeKeys: "cćčç"
        }
        Key {
            key: Qt.Key_V
            text: "v"
        }
        Key {
            key: Qt.Key_B
            text: "b"
        }
        Key {
            key: Qt.Key_N
            text: "n"
            alternativeKeys: "nńňñ"
        }
        Key {
            key: Qt.Key_M
            text: "m"
        }
        Key {
            key: Qt.Key_Comma
            text: ","
        }
        Key {
            key: Qt.Key_Period
            text: "."
        }
        Key {
            key: Qt.Key_Minus
            text: "-"
        }
        ShiftKey {
            weight: 220
        }
    }
    KeyboardRow {
        SymbolModeKey {
            weight: 300
        }
        Key {
            key: Qt.Key_Apostrophe
            text: "'"
        }
        SpaceKey {
            weight: 1100
        }
        Key {
            key: Qt.Key_Underscore
            text: "_"
        }
        HideKeyboardKey {
            weight: 300
        }
    }
}
