import QtQuick 2.9

// Laid over an editor: while active, the mouse wheel scrolls the page
// instead of changing the editor's value.
MouseArea {
    acceptedButtons: Qt.NoButton
    onWheel: {
        var flick = parent
        while (flick && flick.contentY === undefined)
            flick = flick.parent
        if (flick) {
            var bottom = Math.max(0, flick.contentHeight - flick.height)
            flick.contentY = Math.max(0, Math.min(bottom, flick.contentY - wheel.angleDelta.y / 3))
        }
        wheel.accepted = true
    }
}
