#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

// Where top-level windows go on the screen. Sizes and positions restored
// from a layout come from a file and may be anything; the first start has
// none at all.
class WindowPlacement
{
public:
    // The requested geometry made to fit the available area: at most as
    // large, and moved inside it where it lies partly or wholly outside.
    // Computed without overflow for any 32-bit numbers.
    static QRect fitted(qint64 x, qint64 y, qint64 width, qint64 height, const QRect& available);
    // The main window of a first start: most of the available area, centred.
    static QRect firstStart(const QRect& available);
    // The available area of the screen that holds the point, else of the
    // primary screen.
    static QRect availableAt(const QPoint& point);
    // The window manager's frame around a top-level window: its own once it
    // has one, else its parent's (none without a window manager).
    static QMargins decoration(const QWidget* window);
    // Moves and shrinks a top-level window so that it lies, frame included,
    // in the available area of its screen.
    static void keepOnScreen(QWidget* window);
    // Shows a new top-level window in its normal state inside the available
    // area: one that has no place yet goes over the middle of its parent, as
    // far as the screen allows, instead of where the window manager would
    // put it, which may reach past the screen's edge.
    static void showInside(QWidget* window);
};
