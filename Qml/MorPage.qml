import QtQuick 2.9
import QtQuick.Controls 2.2

// One page of the device's definition: its title over a scrolling column
// into which the root places the page's items and rows.
Item {
    id: page
    property string pTitle: ""
    // The root hides the contents while the device is being read.
    property bool contentShown: true
    property alias column: column

    Text {
        id: title
        objectName: "shown"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        text: page.pTitle
        textFormat: Text.PlainText
        font.pointSize: 24
        font.capitalization: Font.SmallCaps
        color: "black"
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
    }
    Rectangle {
        id: line
        anchors.top: title.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 5
        height: 1
        color: "black"
    }
    ScrollView {
        id: scroll
        anchors.top: line.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 5
        clip: true
        visible: page.contentShown
        contentWidth: column.width
        contentHeight: column.height
        ScrollBar.vertical.policy: ScrollBar.AlwaysOn
        ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

        Column {
            id: column
            spacing: 4
            width: Math.max(200, scroll.width - 15)
        }
    }
}
