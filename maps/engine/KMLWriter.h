#pragma once

#include <QString>

class QTextStream;
class TelemetryVar;

// Writes a GPS track as a KML 2.0 file: the track as an orange line with
// absolute altitudes, and the "Start" and "Landing" markers, named in the
// user's language. Every point is
// a longitude sample with the latitude interpolated and the altitude taken
// at its time.
class KMLWriter
{
public:
    void setFirstIndex(int index) { firstIndex = index; }
    void setLastIndex(int index) { lastIndex = index; }
    void setSensors(
        const TelemetryVar* latitude, const TelemetryVar* longitude, const TelemetryVar* altitude);

    // Writes the whole file or leaves an existing one as it was; false with
    // errorString() when the parameters have no samples or writing fails.
    bool write(const QString& path);
    QString errorString() const { return error; }

    void writeTrack(QTextStream& out);
    void writeStart(QTextStream& out);
    void writeLanding(QTextStream& out);

private:
    // name: the untranslated text of the marker's name.
    void writeMarker(QTextStream& out, const char* name, const char* icon, int index);
    // "longitude,latitude,altitude " of a longitude sample.
    void writePoint(QTextStream& out, int index, int* cursor);
    double latitudeAt(int64_t ms, int* cursor) const;

    int firstIndex = 0;
    int lastIndex = 0;
    const TelemetryVar* latitude = nullptr;
    const TelemetryVar* longitude = nullptr;
    const TelemetryVar* altitude = nullptr;
    QString error;
};
