import QtQuick 2.9

// Bars of consecutive parameters, each between pMin and pMax, with axis
// captions from the text: "X:n;" or "Y:n;" and n captions ended by ";", in
// which $L and $H stand for the range's ends.
MorItem {
    id: chart
    property int pParam: 0
    property int pValues: 0
    property int pMin: 0
    property int pMax: 0
    property int pDecimals: 0
    property int pFormat: 0
    property var values: []

    height: width * pHeight / 310

    function updateValue(list) {
        var changed = false
        for (var i = 0; i < list.length; ++i) {
            var slot = list[i].id - pParam
            if (slot >= 0 && slot < pValues) {
                values[slot] = list[i].unreadable === true ? null : list[i].value
                changed = true
            }
        }
        if (changed)
            canvas.requestPaint()
    }

    // A bar rises from the bottom of the range: pMin has none, pMax fills the area.
    function barHeight(value, areaHeight) {
        var clamped = Math.min(Math.max(value, pMin), pMax)
        return (clamped - pMin) * areaHeight / (pMax - pMin)
    }
    function expand(caption) {
        var text = ""
        for (var i = 0; i < caption.length; ++i) {
            if (caption[i] !== "$") {
                text += caption[i]
                continue
            }
            var next = caption[++i]
            if (next === "L")
                text += decimalText(pMin, pDecimals)
            else if (next === "H")
                text += decimalText(pMax, pDecimals)
        }
        return text
    }
    // The captions of both axes; reading ends at the first malformed list.
    function captions(text) {
        var lists = { "X": [], "Y": [] }
        var i = 0
        while (i < text.length) {
            var axis = text[i]
            if (axis !== "X" && axis !== "Y") {
                ++i
                continue
            }
            var count = text.charCodeAt(i + 2) - 48
            if (text[i + 1] !== ":" || !(count >= 0 && count <= 9) || text[i + 3] !== ";")
                break
            i += 4
            for (var n = 0; n < count; ++n) {
                var end = text.indexOf(";", i)
                if (end < 0)
                    end = text.length
                lists[axis].push(expand(text.substring(i, end)))
                i = end + 1
            }
        }
        return lists
    }

    Rectangle {
        anchors.fill: parent
        color: "transparent"
        border.color: "black"
        border.width: 1
    }
    Canvas {
        id: canvas
        anchors.fill: parent
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
        onPaint: {
            var ctx = getContext("2d")
            ctx.reset()
            var left = 100
            var top = 8
            var areaWidth = width - left - 5
            var areaHeight = height - top - 17
            if (areaWidth <= 0 || areaHeight <= 0)
                return
            ctx.strokeStyle = "#aaa"
            ctx.lineWidth = 1
            ctx.strokeRect(left + 0.5, top + 0.5, areaWidth, areaHeight)
            if (chart.pValues > 0 && chart.pMax > chart.pMin) {
                var slot = areaWidth / chart.pValues
                ctx.fillStyle = "red"
                for (var i = 0; i < chart.pValues; ++i) {
                    // A value the device never delivered has no bar.
                    if (chart.values[i] === null)
                        continue
                    var bar = chart.barHeight(chart.values[i] || 0, areaHeight)
                    ctx.fillRect(left + i * slot + 1, top + areaHeight - 1 - bar, slot - 2, bar)
                }
            }
            var lists = chart.captions(chart.pText)
            ctx.font = "10pt sans-serif"
            ctx.fillStyle = "black"
            var bottom = top + areaHeight + 14
            for (var x = 0; x < lists.X.length; ++x) {
                var last = x === lists.X.length - 1 && x > 0
                ctx.textAlign = x === 0 ? "left" : last ? "right" : "center"
                ctx.fillText(lists.X[x], x === 0 ? left : last ? left + areaWidth - 5 : left + areaWidth / 2, bottom)
            }
            ctx.textAlign = "right"
            for (var y = 0; y < lists.Y.length; ++y) {
                var lowest = y === lists.Y.length - 1 && y > 0
                ctx.fillText(lists.Y[y], left - 5,
                    y === 0 ? top + 10 : lowest ? top + areaHeight - 2 : top + areaHeight / 2 + 5)
            }
        }
    }
}
