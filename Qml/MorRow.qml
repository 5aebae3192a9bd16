import QtQuick 2.9

// A row of items across the page, as high as its tallest item.
MorItem {
    id: rowView
    property int pItems: 0
    property alias row: row

    height: row.height

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: "transparent" }
            GradientStop { position: 0.5; color: "transparent" }
            GradientStop { position: 0.8; color: "#77dddddd" }
        }
    }
    Row {
        id: row
        width: rowView.width
        spacing: 1
    }
}
