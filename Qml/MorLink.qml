import QtQuick 2.9

// A link to another page of the definition.
MorLinkText {
    id: link
    property int pPage: 0
    property string pFile: ""
    property int pWizardMode: -1
    signal clicked(int pageId, string file, int wizardMode, int meaning)

    onActivated: clicked(pPage, pFile, pWizardMode, pMeaning)
}
