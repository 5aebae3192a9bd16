import QtQuick 2.12
import "DialRange.js" as DialRange

// A round gauge of one parameter: a face, a scale of 260 degrees drawn over
// it, a needle on a spring, and the parameter's name and unit.
Rectangle {
    id: root
    width: 300
    height: 300
    color: "white"

    property string name: ""
    property string unit: ""
    property real min: 0
    property real max: 0
    property real value: 0
    property bool autoRange: true
    property bool sensorLoaded: false
    property bool firstLoad: true

    property real realMin: -1
    property real realMax: 1
    property real realStep: 0.1
    property int realDecimals: 0

    signal sensorDropped(int id, int param)
    signal popupMenu()
    signal setFocus()

    // The face as drawn: positions below are fractions of it.
    readonly property real faceX: (width - face.paintedWidth) / 2
    readonly property real faceY: (height - face.paintedHeight) / 2
    readonly property real faceWidth: face.paintedWidth
    readonly property real faceHeight: face.paintedHeight
    // The centre and radius of the scale.
    readonly property real scaleX: faceX + 0.49 * faceWidth
    readonly property real scaleY: faceY + 0.475 * faceHeight
    readonly property real scaleRadius: 0.4 * faceWidth

    function updateRange() {
        var range = DialRange.dialRange(min, max, autoRange, unit)
        if (range) {
            realMin = range.min
            realMax = range.max
            realStep = range.step
            realDecimals = range.decimals
        }
        scaleCanvas.requestPaint()
    }

    // The numbers of the major ticks, each with the box it is drawn in.
    function scaleLabels() {
        var labels = []
        var span = realMax - realMin
        var ticks = Math.round(span / realStep)
        if (!sensorLoaded || min === max || !(ticks >= 0) || ticks > 10000)
            return labels
        var inner = scaleRadius - 25
        for (var i = 0; i <= ticks; i += 10) {
            var angle = (-130 + i * realStep * 260 / span) * Math.PI / 180
            // With the decimal point of the language the program speaks.
            labelMetrics.text = (realMin + realStep * i).toFixed(realDecimals).replace(".", Qt.locale().decimalPoint)
            labels.push({
                text: labelMetrics.text,
                x: scaleX + Math.sin(angle) * inner - labelMetrics.width / 2,
                y: scaleY - Math.cos(angle) * inner - labelMetrics.height / 2,
                width: labelMetrics.width,
                height: labelMetrics.height
            })
        }
        return labels
    }

    onValueChanged: updateRange()
    onMinChanged: updateRange()
    onMaxChanged: updateRange()
    onAutoRangeChanged: updateRange()
    onSensorLoadedChanged: {
        if (sensorLoaded) {
            if (firstLoad) {
                hint.opacity = 0
                firstLoad = false
            } else {
                hintFade.start()
            }
        } else {
            hintFade.stop()
            hint.opacity = 1
        }
        scaleCanvas.requestPaint()
    }

    Image {
        id: face
        anchors.fill: parent
        source: "qrc:///Icons/Program/Resources/dial.svg"
        sourceSize.width: 1024
        sourceSize.height: 1024
        fillMode: Image.PreserveAspectFit
        smooth: true
        // Each dial renders its own images; none is kept after the dial is gone.
        cache: false
    }

    TextMetrics {
        id: labelMetrics
        font.family: "sans-serif"
        font.pixelSize: 11
        font.bold: true
    }

    Canvas {
        id: scaleCanvas
        objectName: "scale"
        anchors.fill: parent
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
        onPaint: {
            var ctx = getContext("2d")
            ctx.reset()
            var labels = root.scaleLabels()
            if (labels.length === 0)
                return
            var span = root.realMax - root.realMin
            var ticks = Math.round(span / root.realStep)
            var radius = root.scaleRadius
            ctx.fillStyle = "white"
            ctx.strokeStyle = Qt.darker("white", 1.6)
            ctx.textAlign = "center"
            ctx.textBaseline = "middle"
            ctx.font = "bold 11px sans-serif"
            for (var i = 0; i <= ticks; ++i) {
                var degrees = -130 + i * root.realStep * 260 / span
                ctx.save()
                ctx.translate(root.scaleX, root.scaleY)
                ctx.rotate(degrees * Math.PI / 180)
                if (i % 10 === 0) {
                    ctx.fillRect(-2, -radius, 4, 10)
                    ctx.strokeRect(-2, -radius, 4, 10)
                } else {
                    ctx.fillRect(-1, -radius, 2, 5)
                }
                ctx.restore()
            }
            for (var k = 0; k < labels.length; ++k) {
                var label = labels[k]
                ctx.fillText(label.text, label.x + label.width / 2, label.y + label.height / 2)
            }
        }
    }

    Image {
        id: needle
        objectName: "needle"
        source: "qrc:///Icons/Program/Resources/dial-arrow.svg"
        height: 0.4 * root.faceHeight
        width: height / 10
        sourceSize.height: 400
        cache: false
        x: root.faceX + 0.4875 * root.faceWidth - width / 2
        y: root.faceY + 0.475 * root.faceHeight - height
        smooth: true
        transform: Rotation {
            origin.x: needle.width / 2
            origin.y: needle.height
            angle: DialRange.needleAngle(root.value, root.realMin, root.realMax, root.min, root.max)
            Behavior on angle {
                SpringAnimation { spring: 1.4; damping: 0.15 }
            }
        }
    }

    Image {
        source: "qrc:///Icons/Program/Resources/dial-middle.svg"
        height: 0.15 * root.faceHeight
        width: height
        sourceSize.width: 100
        sourceSize.height: 100
        cache: false
        x: root.faceX + 0.4875 * root.faceWidth - width / 2
        y: root.faceY + 0.4825 * root.faceHeight - height / 2
        smooth: true
    }

    // The name and unit sit in the gap between the ends of the scale, below
    // its end ticks (0.26 of the face below the centre) and so clear of its
    // numbers; the face narrows towards its rim, and so do they.
    Text {
        id: title
        objectName: "label"
        visible: root.sensorLoaded
        width: 0.5 * root.faceWidth
        height: 0.08 * root.faceHeight
        x: root.scaleX - width / 2
        y: root.scaleY + 0.27 * root.faceHeight
        textFormat: Text.PlainText
        text: root.name
        color: "white"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignBottom
        font.bold: true
        font.pointSize: 10
        fontSizeMode: Text.Fit
        minimumPointSize: 5
    }

    Text {
        objectName: "unit"
        visible: root.sensorLoaded && root.unit.length > 0
        width: 0.34 * root.faceWidth
        height: 0.06 * root.faceHeight
        x: root.scaleX - width / 2
        y: title.y + title.height
        textFormat: Text.PlainText
        text: "[" + root.unit + "]"
        color: "white"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignTop
        topPadding: 2
        font.pointSize: 10
        fontSizeMode: Text.Fit
        minimumPointSize: 5
    }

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
        onReleased: {
            root.setFocus()
            if (mouse.button === Qt.RightButton)
                root.popupMenu()
            mouse.accepted = false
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
