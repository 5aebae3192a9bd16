/*
 * Maps the numbers of GPS fix parameters to their English names and, for display, to the user's
 * language. Both public functions search one table, so the stored name and the text looked up for
 * translation cannot drift apart.
 */
#include "telemetry/GpsParameterNames.h"

#include <QCoreApplication>

namespace GpsParameterNames {

namespace {

struct Name
{
    int param;
    const char* text;
};

// The macro only marks a text for the translation tools and leaves it in English. Its context must
// match the one shown() passes to translate(), or no translation is found.
const Name names[] = { { Time, QT_TRANSLATE_NOOP("GpsParameterNames", "Time") },
    { Latitude, QT_TRANSLATE_NOOP("GpsParameterNames", "Latitude") },
    { Longitude, QT_TRANSLATE_NOOP("GpsParameterNames", "Longitude") },
    { Satellites, QT_TRANSLATE_NOOP("GpsParameterNames", "Satellites") },
    { Altitude, QT_TRANSLATE_NOOP("GpsParameterNames", "Altitude") },
    { Date, QT_TRANSLATE_NOOP("GpsParameterNames", "Date") },
    { FirstAttribute, QT_TRANSLATE_NOOP("GpsParameterNames", "Direction") },
    { FirstAttribute + 1, QT_TRANSLATE_NOOP("GpsParameterNames", "Ground Speed") },
    { FirstAttribute + 2, QT_TRANSLATE_NOOP("GpsParameterNames", "Vertical Speed") },
    { FirstAttribute + 3, QT_TRANSLATE_NOOP("GpsParameterNames", "Magnetic Variation") },
    { FirstAttribute + 4, QT_TRANSLATE_NOOP("GpsParameterNames", "Horizontal Accuracy") },
    { FirstAttribute + 5, QT_TRANSLATE_NOOP("GpsParameterNames", "Vertical Accuracy") } };

const char* textOf(int param)
{
    for (const Name& name : names) {
        if (name.param == param)
            return name.text;
    }
    return nullptr;
}

} // namespace

QString stored(int param)
{
    const char* text = textOf(param);
    return text ? QString::fromLatin1(text) : QString();
}

// For parameter 5 the label "Satellites" is translated, while "Pressure" under the same number
// comes back unchanged.
QString shown(int param, const QString& label)
{
    const char* text = textOf(param);
    // A device's own parameter of that number keeps its own name.
    if (!text || label != QLatin1String(text))
        return label;
    return QCoreApplication::translate("GpsParameterNames", text);
}

} // namespace GpsParameterNames
