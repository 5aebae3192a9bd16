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
        // Qt keeps cached images for as long as the program runs.
        cache: false
    }
}
