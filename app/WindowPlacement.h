#pragma once

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QVector>

class QWidget;

// Where top-level windows go on the screen. Sizes and positions restored
// from a layout come from a file and may be anything; the first start has
// none at all. A window manager frames a window only some time after it is
// shown, so a placement has to assume a frame at first; a window it placed
// keeps an instance of this class as a child, which fits it again once the
// real frame is known, and again whenever the program grows it.
class WindowPlacement : public QObject
{
    Q_OBJECT

public:
    // The requested geometry made to fit the available area: at most as
    // large, and moved inside it where it lies partly or wholly outside.
    // Computed without overflow for any 32-bit numbers.
    static QRect fitted(qint64 x, qint64 y, qint64 width, qint64 height, const QRect& available);
    // The main window of a first start: most of the available area, centred.
    static QRect firstStart(const QRect& available);
    // The first free spot for a frame of the wanted size, fitted into the
    // available area: the wanted place, else one step down and to the right
    // at a time, else the same from the area's top left corner. A spot is
    // taken while a window's corner lies less than a step from its own.
    static QRect cascaded(
        const QRect& wanted, const QVector<QPoint>& taken, int step, const QRect& available);
    // The place for a new window's frame of the given size, inside the
    // available area, chosen in this order: clear of keepClear; hiding no
    // other window's title bar (titleHeight high); over as little of the
    // other windows as it can; as near the wanted top left corner as it can.
    static QRect freeSpot(const QSize& frame, const QRect& keepClear, const QVector<QRect>& others,
        int titleHeight, const QPoint& wanted, const QRect& available);
    // The available area of the screen that holds the point, else of the
    // primary screen.
    static QRect availableAt(const QPoint& point);
    // The smallest rectangle around the areas that the frame overlaps; an
    // empty one where it overlaps none.
    static QRect spanned(const QRect& frame, const QVector<QRect>& areas);
    // What a frame may fill: the available areas of all the screens it lies
    // on, as a user who stretched a window over two of them wants it kept;
    // else the available area of the screen that holds its centre.
    static QRect availableAround(const QRect& frame);
    // The window manager's frame around a top-level window: its own once it
    // has one, else its parent's, else that of another window of the program
    // (none without a window manager).
    static QMargins decoration(const QWidget* window);
    // Moves and shrinks a top-level window so that it lies, frame included,
    // in the available area of its screen.
    static void keepOnScreen(QWidget* window);
    // Shows a new top-level window in its normal state inside the available
    // area: one that has no place yet goes over the middle of its parent, as
    // far as the screen allows, instead of where the window manager would
    // put it, which may reach past the screen's edge; down and to the right
    // of a window already there, as desktops cascade their windows.
    static void showInside(QWidget* window);
    // Shows a new floating window of the main window, one that has no place
    // yet, where it hides none of the main window's menus, its menu bar left
    // free, and as little as it can of the program's other windows: below
    // the menu bar over the main window's middle where there is room, else
    // beside the others. One taller than the room above or below the menu
    // bar is made as short as the room, or as its content allows. Elsewhere
    // it is shown as showInside does.
    static void showFloating(QWidget* window);
    // From now on keeps the window, frame included, inside the available
    // area when the window manager's frame turns out other than the one
    // assumed, and whenever the program grows it.
    static void keepWatching(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WindowPlacement(QWidget* window);
    static WindowPlacement* of(QWidget* window);
    // The window with the frame it really has, where its placement meant it.
    void frameKnown(const QMargins& frame);

    QWidget* window;
    // The frame the window's last placement reckoned with.
    QMargins assumed;
    // Placed over its parent's middle: a frame of another size keeps the
    // frame's centre where it was meant to be.
    bool centred = false;
};
