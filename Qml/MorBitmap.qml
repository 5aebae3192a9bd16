import QtQuick 2.9

// An image from the program's folder, drawn as it is.
MorItem {
    id: bitmap
    property string pExt: ""
    property int pAlign: 0

    height: Math.max(pHeight, image.implicitHeight)

    Image {
        id: image
        source: bitmap.pText === "" ? ""
            : AppPath + "/" + encodeURIComponent(bitmap.pText) + (bitmap.pExt !== "" ? "." + bitmap.pExt : "")
        fillMode: Image.Pad
        // Released with the view: Qt's shared image cache would outlive the window.
        cache: false
    }
}
