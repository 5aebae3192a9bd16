import QtQuick 2.9

// A text; a dynamic one shows the values of the expressions it holds.
MorItem {
    id: label
    property bool pAlignRight: false
    property bool pDynamic: false
    property string shown: ""

    height: Math.max(pHeight, text.implicitHeight)

    function refresh() {
        shown = pDynamic ? MainWindow.parseExprLabel(pText) : pText
    }
    function updateValue(list) {
        if (pDynamic)
            refresh()
    }
    Component.onCompleted: refresh()

    Text {
        id: text
        objectName: "shown"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 5
        anchors.rightMargin: 5
        text: label.shown
        textFormat: Text.PlainText
        elide: Text.ElideRight
        horizontalAlignment: label.pAlignRight ? Text.AlignRight : Text.AlignLeft
        font.pointSize: label.pFont === 2 ? 18 : label.fontPoints
        font.bold: label.fontBold
    }
}
