/*
 * Copies one of three fixed palettes into the theme's colour fields.
 */
#include "views/GraphTheme.h"

void GraphTheme::setTheme(int themeNumber)
{
    static const struct
    {
        QColor background;
        QColor grid;
        QColor cursor;
        QColor text;
    } themes[3] = {
        { Qt::white, QColor(221, 221, 221), QColor(170, 170, 170), Qt::black },
        { QColor(0, 0, 0), QColor(85, 85, 85), QColor(153, 153, 153), QColor(221, 221, 221) },
        { Qt::lightGray, QColor(170, 170, 170), QColor(153, 153, 153), Qt::black },
    };
    // The number is also the table index, so the rows stand in the order White, Black, Gray; 7 or
    // -1 falls back to row 0.
    number = themeNumber == Black || themeNumber == Gray ? themeNumber : White;
    background = themes[number].background;
    grid = themes[number].grid;
    cursor = themes[number].cursor;
    text = themes[number].text;
}
