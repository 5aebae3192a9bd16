import QtQuick 2.9

// A command the device executes; once it confirms, the page given moves on.
MorLinkText {
    property int pCommand: 0
    property int pValue: 0
    property int pPage: 0
    property int pWizard: 0
    signal clicked(int cmd, int val, int meaning, int page, int wizard)

    textColor: "#ff7400"
    disabledColor: "#ff7400"
    lineColor: "#77ff7400"
    hoverLineColor: "#ffff7400"
    lineAcross: true
    onActivated: clicked(pCommand, pValue, pMeaning, pPage, pWizard)
}
