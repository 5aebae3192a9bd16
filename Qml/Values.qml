import QtQuick 2.12
import QtQuick.Controls 2.12

// The value list: one card per shown parameter, reordered by dragging a card
// over another; parameters come in as "text/json" drags from the sensor tree.
Rectangle {
    id: root
    width: 300
    height: 300
    color: "white"

    signal sensorDropped(int id, int param)
    signal popupMenu(int index)
    signal setFocus()

    // The banner hides at once the first time cards appear, later it fades.
    property bool cardsShown: false

    DropArea {
        anchors.fill: parent
        keys: ["text/json"]
        onEntered: {
            root.color = "#d8d8d8"
            drag.accept(Qt.CopyAction)
        }
        onExited: root.color = "white"
        onDropped: {
            root.color = "white"
            var payload
            try {
                payload = JSON.parse(drop.getDataAsString("text/json"))
            } catch (e) {
                return
            }
            if (payload && payload.Sensor !== undefined && payload.Param !== undefined) {
                drop.accept(Qt.CopyAction)
                root.sensorDropped(payload.Sensor, payload.Param)
            }
        }
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        propagateComposedEvents: true
        onClicked: {
            root.setFocus()
            if (mouse.button === Qt.RightButton)
                root.popupMenu(-1)
        }
    }

    ListView {
        id: list
        objectName: "cardList"
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.topMargin: 8
        anchors.bottomMargin: 8
        spacing: 5
        clip: true
        model: dataModel
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }

        add: Transition {
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 500 }
        }
        displaced: Transition {
            NumberAnimation { properties: "x,y"; easing.type: Easing.OutQuad }
        }

        onCountChanged: {
            if (count === 0) {
                hintFade.stop()
                hint.opacity = 1
            } else if (!root.cardsShown) {
                root.cardsShown = true
                hint.opacity = 0
            } else if (hint.opacity > 0) {
                hintFade.start()
            }
        }

        delegate: Item {
            id: slot
            width: list.width - 8
            height: 62
            property int row: index

            Rectangle {
                id: card
                width: slot.width - 5
                height: 60
                anchors.horizontalCenter: slot.horizontalCenter
                anchors.verticalCenter: slot.verticalCenter
                radius: 5
                border.width: 1
                border.color: "#d8d8d8"
                color: "white"

                Drag.active: cardMouse.drag.active
                Drag.source: slot
                Drag.hotSpot.x: width / 2
                Drag.hotSpot.y: height / 2
                Drag.keys: ["voltrim-card"]

                states: State {
                    when: cardMouse.drag.active
                    ParentChange { target: card; parent: root }
                    AnchorChanges {
                        target: card
                        anchors.horizontalCenter: undefined
                        anchors.verticalCenter: undefined
                    }
                    PropertyChanges { target: card; opacity: 0.7; color: "#d8d8d8" }
                }

                // Names, labels and units come from the log: shown as written, never as markup.
                Text {
                    id: title
                    objectName: "cardTitle"
                    x: 20
                    y: 5
                    width: parent.width - 30
                    elide: Text.ElideRight
                    text: name + ": " + label
                    textFormat: Text.PlainText
                    font.pointSize: 10
                }
                Text {
                    objectName: "valueText"
                    anchors.left: parent.left
                    anchors.right: parent.horizontalCenter
                    anchors.top: title.bottom
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 5
                    horizontalAlignment: Text.AlignRight
                    verticalAlignment: Text.AlignBottom
                    text: value
                    textFormat: Text.PlainText
                    font.bold: true
                    font.pointSize: 16
                    fontSizeMode: Text.Fit
                    minimumPointSize: 5
                }
                Text {
                    anchors.right: parent.right
                    anchors.rightMargin: 10
                    anchors.top: title.bottom
                    objectName: "minimumText"
                    text: "Min: " + minimum
                    textFormat: Text.PlainText
                }
                Text {
                    anchors.right: parent.right
                    anchors.rightMargin: 10
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 5
                    objectName: "maximumText"
                    text: "Max: " + maximum
                    textFormat: Text.PlainText
                }
            }

            MouseArea {
                id: cardMouse
                anchors.fill: parent
                acceptedButtons: Qt.LeftButton | Qt.RightButton
                drag.target: card
                onPressed: if (mouse.button === Qt.LeftButton) cursorShape = Qt.ClosedHandCursor
                onReleased: {
                    cursorShape = Qt.ArrowCursor
                    root.setFocus()
                    if (mouse.button === Qt.RightButton)
                        root.popupMenu(slot.row)
                }
            }

            // Only another card reacts here; sensors from the tree go to the root.
            DropArea {
                anchors.fill: parent
                anchors.margins: 15
                keys: ["voltrim-card"]
                onEntered: dataModel.move(drag.source.row, slot.row)
            }
        }
    }

    Rectangle {
        id: hint
        objectName: "hint"
        z: 10
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        anchors.verticalCenter: parent.verticalCenter
        height: Math.max(25, root.height * 0.1, hintAtSmallest.contentHeight + 4)
        color: "#DD4F6CAB"
        border.color: "black"
        visible: opacity > 0

        Text {
            id: hintText
            anchors.fill: parent
            anchors.margins: 2
            text: qsTr("Drag sensor param here")
            color: "white"
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.pointSize: 24
            fontSizeMode: Text.Fit
            minimumPointSize: 10
            wrapMode: Text.Wrap
        }

        // The text at its smallest size, wrapped to the banner's width: in a
        // narrow window or a longer language the banner grows to hold it
        // instead of cutting it off.
        Text {
            id: hintAtSmallest
            visible: false
            width: hintText.width
            text: hintText.text
            font.pointSize: hintText.minimumPointSize
            wrapMode: Text.Wrap
        }

        NumberAnimation on opacity {
            id: hintFade
            running: false
            to: 0
            duration: 200
        }
    }
}
