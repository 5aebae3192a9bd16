#include "framework/TransientParent.h"

#include <QWindow>
#include <QX11Info>

#include <xcb/xcb.h>

namespace TransientParent {

void set(QWindow* window, QWindow* parent)
{
    if (window->transientParent() == parent)
        return;
    window->setTransientParent(parent);
    // A window not shown yet is told when it shows; a hidden one when it shows again.
    if (!parent || !window->isVisible() || !window->handle() || !parent->handle() || !QX11Info::isPlatformX11())
        return;
    const xcb_window_t over = xcb_window_t(parent->winId());
    xcb_connection_t* connection = QX11Info::connection();
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()),
        XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &over);
    xcb_flush(connection);
}

} // namespace TransientParent
