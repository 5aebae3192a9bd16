#pragma once

#include <QPixmap>

class QWidget;

// A picture of a window as it shows, for the library's layout previews. Qt
// draws a window into a pixmap by painting every child into it, and an
// OpenGL surface such as the chart then paints its scene into the pixmap
// instead of into its own frame buffer, which keeps only the cleared
// background: the chart turned white until its next resize. The OpenGL
// surfaces are left out of that painting and their own frame buffers are
// read back and drawn in their places.
namespace WindowPicture {

QPixmap of(QWidget* window);

} // namespace WindowPicture
