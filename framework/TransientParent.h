#pragma once

class QWindow;

// The window a window is kept over: its transient parent, which the window
// manager keeps it above and a modal window lets through. Qt hands it to the
// X window system only when the window is shown, so a window on the screen
// whose parent changed stayed, for the window manager, a window of the old
// one; once that one was gone it was stacked as a window of its own, and a
// click on the main window hid it.
namespace TransientParent {

// Keeps window over parent from now on, on the screen as well.
void set(QWindow* window, QWindow* parent);

} // namespace TransientParent
