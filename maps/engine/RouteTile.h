#pragma once

#include <QImage>
#include <QVector>
#include <cstdint>

// A time span during which the route runs inside one tile.
struct RouteTileSpan
{
    int64_t from = -1;
    int64_t to = -1;
};

// One 128 px cell of the route renderer's grid with its drawn image.
struct RouteTile
{
    int x = 0; // window position of the cell, route pan included
    int y = 0;
    QImage image; // 130 x 130: the cell plus a 1 px margin, made on first draw
    bool drawn = false;
    QVector<RouteTileSpan> spans;
};
