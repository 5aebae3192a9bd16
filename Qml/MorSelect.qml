import QtQuick 2.9
import QtQuick.Controls 1.2 as Controls1

// One choice of a list; a choice the user makes is written.
MorItem {
    id: select
    property int pParam: 0
    property int pValue: 0
    property var pKeyValues: []
    signal updateParam(int param, int value)

    height: Math.max(pHeight, combo.implicitHeight)

    function choiceOf(value) {
        for (var i = 0; i < pKeyValues.length; ++i) {
            if (pKeyValues[i].value === value)
                return i
        }
        return -1
    }
    function show() {
        combo.currentIndex = choiceOf(pValue)
    }
    function updateValue(list) {
        for (var i = 0; i < list.length; ++i) {
            if (list[i].id === pParam) {
                pUnreadable = list[i].unreadable === true
                pValue = list[i].value
                show()
            }
        }
    }
    // The box picks its first entry once complete; the value's choice comes after.
    Component.onCompleted: Qt.callLater(show)

    Controls1.ComboBox {
        id: combo
        objectName: "comboBox"
        anchors.left: parent.left
        anchors.right: parent.right
        visible: !select.pReadOnly && !select.pUnreadable
        model: select.pKeyValues
        textRole: "text"
        // Given its choices again, which Qt Quick may do at any time, the box
        // picks its first entry again; the value's choice comes after.
        onModelChanged: Qt.callLater(select.show)
        onActivated: {
            var value = select.pKeyValues[index].value
            if (value === select.pValue)
                return
            select.pValue = value
            select.updateParam(select.pParam, value)
        }
    }
    MorWheelGuard {
        anchors.fill: combo
        enabled: combo.visible
    }
    Text {
        objectName: "shown"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        visible: select.pUnreadable
        horizontalAlignment: Text.AlignRight
        text: select.unreadableText
        font.pointSize: select.fontPoints
    }
}
