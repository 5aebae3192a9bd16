#pragma once

// A position on the earth in degrees.
struct GPSPoint
{
    double latitude = 0;
    double longitude = 0;
};
