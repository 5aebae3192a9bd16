/*
 * Adds Room to the title's width in the title bar font: a title 240 pixels wide needs a window of
 * 400.
 */
#include "framework/TitleBar.h"

#include <QApplication>
#include <QFontMetrics>
#include <QSpacerItem>

namespace TitleBar {

int widthFor(const QString& title)
{
    return QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(title) + Room;
}

QSpacerItem* spacerFor(const QString& title)
{
    return new QSpacerItem(widthFor(title), 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
}

} // namespace TitleBar
