import QtQuick 2.9

// What every item view of a configuration page takes from the page builder.
// Widths count in 1/310 of the page or row that holds the view; a negative
// width takes all of it.
Item {
    property int pFont: 0
    property real pWidth: -1
    property int pHeight: 0
    property bool pReadOnly: false
    property int pMeaning: 0
    property int pGroup: 0
    // From the device's definition: the views show it as written, never as markup.
    property string pText: ""
    // The device never delivered the value: the view says so and offers nothing to change.
    property bool pUnreadable: false
    readonly property string unreadableText: qsTr("read failed")

    // Fonts by number: 3 small and bold, 1 and 2 bold, 0 and 4 plain.
    readonly property bool fontBold: pFont >= 1 && pFont <= 3
    readonly property int fontPoints: pFont === 3 ? 9 : 12

    width: !parent ? 0 : pWidth < 0 ? parent.width : parent.width * pWidth / 310 - 2

    // A raw value with that many decimals, with the decimal point of the
    // language the program speaks, as the page's labels write numbers.
    function decimalText(raw, decimals) {
        return (raw / Math.pow(10, decimals)).toFixed(decimals).replace(".", Qt.locale().decimalPoint)
    }
}
