import QtQuick 2.9

// A duration in seconds as hours, minutes and seconds.
MorItem {
    id: time
    property int pParam: 0
    property int pValue: 0
    property int pAllowHour: 1
    property int pDecimals: 0
    signal updateParam(int param, int value)

    height: Math.max(pHeight, shown.implicitHeight + 6)

    function updateValue(list) {
        for (var i = 0; i < list.length; ++i) {
            if (list[i].id === pParam) {
                pUnreadable = list[i].unreadable === true
                pValue = list[i].value
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        color: "transparent"
        border.color: "#88aaaaaa"
        border.width: 1
    }
    Text {
        id: shown
        objectName: "shown"
        anchors.right: parent.right
        anchors.rightMargin: 5
        anchors.verticalCenter: parent.verticalCenter
        text: time.pUnreadable ? time.unreadableText
            : Math.floor(time.pValue / 3600) + ":" + Math.floor(time.pValue / 60) % 60 + ":" + time.pValue % 60
        font.pointSize: time.fontPoints
        font.bold: time.fontBold && time.pFont !== 2
    }
}
