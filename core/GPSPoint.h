#pragma once

// A position on the earth in degrees, north and east positive.
struct GPSPoint
{
    double lat = 0;
    double lng = 0;
};
