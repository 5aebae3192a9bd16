#pragma once

#include <QString>

// The parameters of a GPS fix as the program stores them. Their names stay in
// English in the data, as every log format, layout and export keeps them;
// windows show them in the user's language.
namespace GpsParameterNames {

enum Param
{
    Time = 1,
    Latitude = 2,
    Longitude = 3,
    Satellites = 5,
    Altitude = 6,
    Date = 14,
    FirstAttribute = 15, // the six QGeoPositionInfo attributes follow in their order
    LastAttribute = 20
};

// The stored name of a GPS fix parameter; empty for another number.
QString stored(int param);
// The label as a window shows it: translated when it is the stored name of
// that parameter, as it came.
QString shown(int param, const QString& label);

} // namespace GpsParameterNames
