import QtQuick 2.9

// The transmitter channel a value follows: dots while it is being chosen,
// "N/A" for none; beside it what the item's expression says.
MorItem {
    id: channel
    property int pParam: 0
    property int pValue: 0
    property int pValueId: 0
    property int pProportional: 1
    signal updateParam(int param, int value)

    property int dots: 3
    property int expressionValue: 0

    height: Math.max(pHeight, left.implicitHeight + 6)

    function refresh() {
        if (pText !== "")
            expressionValue = MainWindow.parseExpr(pText)
    }
    function updateValue(list) {
        for (var i = 0; i < list.length; ++i) {
            if (list[i].id === pParam) {
                pUnreadable = list[i].unreadable === true
                pValue = list[i].value
                refresh()
            }
        }
    }
    Component.onCompleted: refresh()

    // Three dots, none, one, two, and again.
    Timer {
        interval: 800
        repeat: true
        running: channel.pValue < 0 && !channel.pUnreadable
        onTriggered: channel.dots = channel.dots === 3 ? 0 : channel.dots + 1
    }
    Rectangle {
        anchors.fill: parent
        color: "transparent"
        border.color: "#88aaaaaa"
        border.width: 1
    }
    Text {
        id: left
        objectName: "shown"
        anchors.left: parent.left
        anchors.leftMargin: 5
        anchors.verticalCenter: parent.verticalCenter
        text: channel.pUnreadable ? channel.unreadableText
            : channel.pValue < 0 ? "...".substring(0, channel.dots)
            : channel.pValue === 0 ? "N/A" : qsTr("Ch. ") + channel.pValue
        font.pointSize: channel.fontPoints
        font.bold: channel.fontBold && channel.pFont !== 2
    }
    Text {
        anchors.right: parent.right
        anchors.rightMargin: 5
        anchors.verticalCenter: parent.verticalCenter
        visible: channel.pText !== ""
        font.italic: true
        font.pointSize: channel.fontPoints
        text: channel.pProportional !== 0
            ? channel.expressionValue + (channel.pProportional === 1 ? "%" : "")
            : channel.expressionValue > 0 ? "\u2714" : "\u2718"
        color: channel.pProportional !== 0 ? "black" : channel.expressionValue > 0 ? "#00aa00" : "#ff0000"
    }
}
