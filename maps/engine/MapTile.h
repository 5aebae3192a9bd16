#pragma once

#include "core/GPSPoint.h"

#include <QImage>

// One 512 px map image of a map window: white until its picture arrives.
struct MapTile
{
    QImage image;
    GPSPoint center; // geographic centre of the image
    int x = 0; // pixels from the centre tile, multiples of 512
    int y = 0;
};
