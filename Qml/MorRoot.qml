import QtQuick 2.9
import QtQuick.Controls 2.2
import QtGraphicalEffects 1.0
import QtQml 2.2

// The configuration window's scene. The window adds pages and their item
// views through the functions below and keeps them up to date through its
// paramsReceived signal; the views call the window ("MainWindow") back.
Item {
    id: root
    property bool loading: true
    property var pageArray: ({})
    property var componentArray: ({})
    property int currentPage: 0
    property int percentLoaded: 0
    property string statusMsg: ""

    // The row being filled: the items still to come and the 310 units of its width.
    property var lastRow: null
    property int rowComponents: 0
    property real rowItemWidth: 0
    property real currentRowWidth: 0

    property var components: ({})
    readonly property var componentFiles: ["MorPage.qml", "MorLabel.qml", "MorInt.qml", "MorSelect.qml",
        "MorChannel.qml", "MorRow.qml", "MorLink.qml", "MorCommand.qml", "MorButton.qml", "MorDate.qml",
        "MorTime.qml", "MorChart.qml", "MorBitmap.qml"]

    Component.onCompleted: {
        for (var i = 0; i < componentFiles.length; ++i) {
            var component = Qt.createComponent("qrc:///Qml/" + "Qml/" + componentFiles[i])
            if (component.status !== Component.Ready)
                console.log("Error creating object", componentFiles[i], component.errorString())
            components[componentFiles[i]] = component
        }
        MainWindow.paramsReceived.connect(updateVisibility)
    }

    function pageKey(id) {
        return "ID" + id
    }

    function addPage(title, id) {
        lastRow = null
        rowComponents = 0
        var key = pageKey(id)
        var made = false
        if (!pageArray[key]) {
            var page = make("MorPage.qml", stack, { "pTitle": title, "visible": false })
            if (!page) {
                loading = false
                return false
            }
            page.contentShown = Qt.binding(function() { return !root.loading })
            pageArray[key] = page
            componentArray[key] = []
            made = true
        }
        currentPage = id
        var view = pageArray[key]
        if (stack.find(function(item) { return item === view }))
            stack.pop(view)
        else
            stack.push(view)
        updateVisibility()
        return made
    }

    function make(file, parentItem, params) {
        var component = components[file]
        if (!component || component.status !== Component.Ready)
            return null
        return component.createObject(parentItem, params)
    }

    // Makes an item view on the current page, inside the open row while it
    // has room. A view that cannot be made keeps its place in the list, so
    // that index i stays item i of the page.
    function place(file, params) {
        var key = pageKey(currentPage)
        var page = pageArray[key]
        if (currentPage === 0 || !page)
            return null
        var container = page.column
        if (rowComponents > 0 && lastRow) {
            var room = 310 - currentRowWidth
            var width = params.pWidth < 0 ? Math.min(rowItemWidth, room) : Math.min(params.pWidth, room)
            currentRowWidth += width
            --rowComponents
            if (rowComponents === 0 && 310 - currentRowWidth < 10)
                width += 310 - currentRowWidth
            params.pWidth = width
            container = lastRow.row
        }
        var view = make(file, container, params)
        componentArray[key].push(view)
        return view
    }

    function addRow(params) {
        var key = pageKey(currentPage)
        var page = pageArray[key]
        if (currentPage === 0 || !page)
            return false
        var row = make("MorRow.qml", page.column, params)
        componentArray[key].push(row)
        lastRow = row
        rowComponents = row ? params.pItems : 0
        rowItemWidth = rowComponents > 0 ? 310 / rowComponents : 0
        currentRowWidth = 0
        return row !== null
    }

    // Each write from a view runs the busy indicator a little while.
    function watchWrites(view) {
        view.updateParam.connect(MainWindow.writeParam)
        view.updateParam.connect(busyTimer.restart)
    }

    function addLabel(params) {
        var view = place("MorLabel.qml", params)
        if (view)
            MainWindow.paramsReceived.connect(view.updateValue)
        return view !== null
    }
    function addLink(params) {
        var view = place("MorLink.qml", params)
        if (view)
            view.clicked.connect(MainWindow.goToPage)
        return view !== null
    }
    function addCommand(params) {
        var view = place("MorCommand.qml", params)
        if (view) {
            view.clicked.connect(function(cmd, val, meaning, page, wizard) {
                MainWindow.executeCommand(cmd, val, meaning, page, wizard)
            })
        }
        return view !== null
    }
    function addEditor(file, params) {
        var view = place(file, params)
        if (view) {
            MainWindow.paramsReceived.connect(view.updateValue)
            watchWrites(view)
        }
        return view !== null
    }
    function addIntbox(params) {
        return addEditor("MorInt.qml", params)
    }
    function addSelectbox(params) {
        return addEditor("MorSelect.qml", params)
    }
    function addChannelbox(params) {
        return addEditor("MorChannel.qml", params)
    }
    function addTimebox(params) {
        return addEditor("MorTime.qml", params)
    }
    function addDatebox(params) {
        return addEditor("MorDate.qml", params)
    }
    function addChart(params) {
        var view = place("MorChart.qml", params)
        if (view)
            MainWindow.paramsReceived.connect(view.updateValue)
        return view !== null
    }
    function addBitmap(params) {
        return place("MorBitmap.qml", params) !== null
    }
    function addButton(params) {
        var view = place("MorButton.qml", params)
        if (view) {
            MainWindow.paramsReceived.connect(view.updateValue)
            view.clicked.connect(MainWindow.writeBit)
            view.clicked.connect(busyTimer.restart)
        }
        return view !== null
    }

    function updateVisibility() {
        var views = componentArray[pageKey(currentPage)]
        if (!views)
            return
        for (var i = 0; i < views.length; ++i) {
            if (views[i])
                views[i].visible = MainWindow.isComponentVisible(i)
        }
    }

    function pageLoaded(percent) {
        if (currentPage === 0 || !pageArray[pageKey(currentPage)])
            return
        percentLoaded = percent
        loading = percent !== 100 || stack.busy
    }

    function setStatusMessage(str) {
        statusMsg = str
        fade.restart()
    }

    Rectangle {
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: 50
        gradient: Gradient {
            GradientStop { position: 0.0; color: "white" }
            GradientStop { position: 0.5; color: "#eee" }
            GradientStop { position: 1.0; color: "white" }
        }
    }
    LinearGradient {
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        width: 200
        start: Qt.point(0, 0)
        end: Qt.point(width, 0)
        gradient: Gradient {
            GradientStop { position: 0.0; color: "transparent" }
            GradientStop { position: 1.0; color: "#ddd" }
        }
    }

    StackView {
        id: stack
        objectName: "pageStack"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: bottomBar.top
        focus: true
        enabled: !busy
        onBusyChanged: {
            if (busy)
                return
            // Disabled for the move, the stack lost the focus that Escape needs.
            forceActiveFocus()
            root.pageLoaded(root.percentLoaded)
        }
        Keys.onEscapePressed: {
            stack.pop()
            MainWindow.goBackPage()
        }
    }

    Column {
        anchors.centerIn: stack
        visible: root.loading
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Loading")
            font.pointSize: 20
            color: "#777777"
        }
        Text {
            objectName: "percentText"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.percentLoaded + "%"
            font.pointSize: 18
            color: "#777777"
        }
    }

    Rectangle {
        id: bottomBar
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        height: 35
        color: "#22777777"
        Item {
            anchors.fill: parent
            anchors.leftMargin: 5
            anchors.rightMargin: 5
            MorLink {
                objectName: "importLink"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width / 2 - 5
                pHeight: 25
                pFont: 1
                pText: qsTr("<< Import settings")
                enabled: !root.loading
                onClicked: MainWindow.importData()
            }
            MorLink {
                objectName: "exportLink"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width / 2 - 5
                pHeight: 25
                pFont: 1
                pAlignRight: true
                pText: qsTr("Export settings >>")
                enabled: !root.loading
                onClicked: MainWindow.exportData()
            }
        }
    }

    BusyIndicator {
        anchors.centerIn: stack
        opacity: 0.6
        running: busyTimer.running
    }
    Timer {
        id: busyTimer
        interval: 600
    }

    Rectangle {
        id: banner
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        anchors.bottomMargin: 70
        height: 35
        color: "#884F6CAB"
        border.color: "black"
        border.width: 1
        opacity: 0
        Text {
            anchors.fill: parent
            anchors.margins: 5
            verticalAlignment: Text.AlignVCenter
            objectName: "statusText"
            text: root.statusMsg
            textFormat: Text.PlainText
            color: "white"
            font.pointSize: 12
            elide: Text.ElideRight
        }
        NumberAnimation on opacity {
            id: fade
            running: false
            from: 1
            to: 0
            duration: 3000
            easing.type: Easing.InQuad
        }
    }
}
