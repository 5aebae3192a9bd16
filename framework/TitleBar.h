#pragma once

#include <QString>

class QSpacerItem;

// The window manager draws a window's title in a bar of its own, beside the
// window's icon and buttons, and cuts a title wider than the room they leave.
namespace TitleBar {

// What a title bar takes besides the title: the window's icon and its buttons.
constexpr int Room = 160;

// The width of a window whose title bar shows title whole, its text measured
// in the font the platform gives title bars.
int widthFor(const QString& title);
// An item that keeps a window's layout at least that wide; the layout takes it.
QSpacerItem* spacerFor(const QString& title);

} // namespace TitleBar
