import QtQuick 2.9

// A clickable text: "Next >>" is a forward link with an arrow at the right,
// "<< Back" a back link with an arrow at the left, anything else underlined.
MorItem {
    id: link
    property bool pAlignRight: false
    property color textColor: "#ff0000"
    property color disabledColor: "#ff7777"
    property color lineColor: "#77FFaaaa"
    property color hoverLineColor: "#ffff0000"
    // Commands draw their line across the whole view, even when disabled.
    property bool lineAcross: false
    signal activated()

    readonly property int forwardAt: pText.lastIndexOf(">>")
    readonly property int backAt: forwardAt < 0 ? pText.indexOf("<<") : -1
    readonly property bool forward: forwardAt >= 0
    readonly property bool back: backAt >= 0
    readonly property bool hovered: mouse.containsMouse

    height: Math.max(pHeight, label.implicitHeight + 3)

    Image {
        source: "qrc:///Icons/Program/Resources/li-fw2.png"
        // Released with the view: Qt's shared image cache would outlive the window.
        cache: false
        visible: link.forward
        anchors.right: parent.right
        anchors.verticalCenter: label.verticalCenter
        opacity: link.hovered ? 1.0 : 0.5
    }
    Image {
        source: "qrc:///Icons/Program/Resources/li-bw2.png"
        cache: false
        visible: link.back
        anchors.left: parent.left
        anchors.verticalCenter: label.verticalCenter
        opacity: link.hovered ? 1.0 : 0.5
    }
    Text {
        id: label
        objectName: "shown"
        x: link.back ? 30 : 0
        width: parent.width - x - (link.forward ? 30 : 0)
        text: link.forward ? link.pText.substring(0, link.forwardAt).trim()
            : link.back ? link.pText.substring(link.backAt + 2).trim() : link.pText.trim()
        textFormat: Text.PlainText
        color: link.enabled ? link.textColor : link.disabledColor
        font.pointSize: link.fontPoints
        font.bold: link.fontBold && link.pFont !== 2
        font.underline: !link.forward && !link.back && !link.hovered
        horizontalAlignment: link.pAlignRight ? Text.AlignRight : Text.AlignLeft
        elide: Text.ElideRight
    }
    Rectangle {
        visible: (link.forward || link.back) && (link.enabled || link.lineAcross)
        x: link.lineAcross ? 0 : label.x
        width: link.lineAcross ? link.width : label.width
        anchors.top: label.bottom
        anchors.topMargin: 1
        height: 1
        color: link.hovered ? link.hoverLineColor : link.lineColor
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: link.activated()
    }
}
