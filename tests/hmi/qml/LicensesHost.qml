import QtQuick 2.9
import "qrc:/qml"

Item {
    width: 1024
    height: 600
    LicensesScene {
        objectName: "licensesScene"
        width: 1024
        height: 600
    }
}
