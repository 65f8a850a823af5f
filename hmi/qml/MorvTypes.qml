pragma Singleton
import QtQuick 2.9

// Enumerations the program and the documents share.
QtObject {
    readonly property int eMEDIA_TYPE_IMAGE: 0
    readonly property int eMEDIA_TYPE_VIDEO: 1
    readonly property int eMULTI_SELECT_HIDDEN: 0
    readonly property int eMULTI_SELECT_UNSELECTED: 1
    readonly property int eMULTI_SELECT_SELECTED: 2
    readonly property int ePOPOUT_TYPE_NONE: 0
    readonly property int ePOPOUT_TYPE_INFO: 1
    readonly property int ePOPOUT_TYPE_VOLUME: 2
    readonly property int ePOPOUT_TYPE_DATA_TX: 3
}
