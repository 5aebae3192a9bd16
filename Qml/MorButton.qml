import QtQuick 2.9

// A switch for the whole value or one of its bits: a check mark when on.
MorItem {
    id: button
    property int pParam: 0
    property int pBitNo: -1
    property int pValue: 0
    signal clicked(int paramId, int bitNo, bool val)

    readonly property bool on: pBitNo < 0 ? pValue !== 0 : ((pValue >>> (pBitNo % 32)) & 1) === 1

    height: Math.max(pHeight, mark.implicitHeight)

    function updateValue(list) {
        for (var i = 0; i < list.length; ++i) {
            if (list[i].id === pParam) {
                pUnreadable = list[i].unreadable === true
                pValue = list[i].value
            }
        }
    }

    Text {
        id: mark
        objectName: "shown"
        anchors.horizontalCenter: parent.horizontalCenter
        text: button.pUnreadable ? button.unreadableText : button.on ? "\u2714" : "\u2718"
        color: button.pUnreadable ? "#777777" : button.on ? "#00aa00" : "#ff0000"
        font.pointSize: button.pUnreadable ? button.fontPoints : 14
    }
    MouseArea {
        anchors.fill: parent
        enabled: !button.pUnreadable
        cursorShape: Qt.PointingHandCursor
        onClicked: button.clicked(button.pParam, button.pBitNo, !button.on)
    }
}
