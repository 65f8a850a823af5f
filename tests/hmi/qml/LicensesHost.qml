import QtQuick 2.9
import "qrc:/qml"

Item {
    width: 800
    height: 600
    LicensesScene {
        objectName: "licensesScene"
        width: 800
        height: 600
    }
}
