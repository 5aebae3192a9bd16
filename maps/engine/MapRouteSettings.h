#pragma once

#include <QColor>

// How a route is drawn: its time window and its colours by value.
struct MapRouteSettings
{
    bool restrictRoute = false; // only the last restrictedTime ms
    int restrictedTime = 20000;
    bool customLineColor = false; // colour the line by value
    QColor minColor = Qt::red;
    int minValue = 0;
    QColor midColor = Qt::green;
    int midValue = 0;
    QColor maxColor = Qt::blue;
    int maxValue = 0;

    // The fields that decide the colours of a drawn route.
    bool sameColors(const MapRouteSettings& other) const
    {
        return customLineColor == other.customLineColor && minColor == other.minColor
            && minValue == other.minValue && midColor == other.midColor && midValue == other.midValue
            && maxColor == other.maxColor && maxValue == other.maxValue;
    }
    bool operator==(const MapRouteSettings& other) const
    {
        return restrictRoute == other.restrictRoute && restrictedTime == other.restrictedTime
            && sameColors(other);
    }
    bool operator!=(const MapRouteSettings& other) const { return !(*this == other); }
};
