import QtQuick 2.9
import QtQuick.Controls 1.2 as Controls1
import QtQuick.Controls.Styles 1.2

// A number: the raw value divided by 10 to the power of its decimals. Only
// what the user enters is written, and only within pMin..pMax.
MorItem {
    id: number
    property int pMin: 0
    property int pMax: 0
    property int pDecimals: 0
    property int pParam: 0
    property int pValue: 0
    property real pFloatValue: 0
    signal updateParam(int param, int value)

    readonly property real scale: Math.pow(10, pDecimals)
    // Set while the box shows a value that did not come from the user.
    property bool showing: false
    property bool outOfRange: false

    height: Math.max(pHeight, valueText.visible ? valueText.implicitHeight : spin.implicitHeight)

    function show() {
        showing = true
        spin.value = pValue / scale
        showing = false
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
    Component.onCompleted: show()

    Controls1.SpinBox {
        id: spin
        objectName: "spinBox"
        anchors.fill: parent
        visible: !number.pReadOnly && !number.pUnreadable
        decimals: number.pDecimals
        suffix: number.pText
        stepSize: Math.max(0.01, 1 / number.scale)
        minimumValue: -32768
        maximumValue: 32767
        font.pointSize: number.fontPoints
        font.bold: number.fontBold && number.pFont !== 2
        style: SpinBoxStyle {
            textColor: number.outOfRange ? "red" : "black"
            background: Rectangle {
                implicitWidth: 80
                implicitHeight: 22
                color: "white"
                border.color: "#88aaaaaa"
                border.width: 1
            }
        }
        onValueChanged: {
            if (number.showing)
                return
            var raw = Math.round(value * number.scale)
            number.outOfRange = raw < number.pMin || raw > number.pMax
            if (raw === number.pValue || number.outOfRange)
                return
            number.pValue = raw
            number.updateParam(number.pParam, raw)
        }
        onEditingFinished: {
            number.pValue = Math.min(Math.max(number.pValue, number.pMin), number.pMax)
            number.outOfRange = false
            number.show()
        }
    }
    MorWheelGuard {
        anchors.fill: spin
        enabled: spin.visible && !spin.activeFocus
    }
    Text {
        id: valueText
        objectName: "shown"
        anchors.left: parent.left
        anchors.right: parent.right
        visible: number.pReadOnly || number.pUnreadable
        horizontalAlignment: Text.AlignRight
        text: number.pUnreadable ? number.unreadableText
            : number.decimalText(number.pValue, number.pDecimals) + " " + number.pText
        textFormat: Text.PlainText
        font.pointSize: number.fontPoints
        font.bold: number.fontBold && number.pFont !== 2
    }
}
