#pragma once

#include <QColor>

// The colour set of a chart. The curves keep their own colours; the theme
// colours the surface, the time grid, the time cursor and the texts.
class GraphTheme
{
public:
    GraphTheme() { setTheme(White); }

    enum : int
    {
        White = 0,
        Black = 1,
        Gray = 2
    };

    // Any number but Black and Gray gives White.
    void setTheme(int themeNumber);

    int number = White;
    QColor background;
    QColor grid;
    QColor cursor;
    QColor text;
};
