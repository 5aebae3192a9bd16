/*
 * Writes a recorded flight as a KML file with one track line and two markers, start and landing.
 * The longitude samples set the pace: each point takes its time from one of them, and latitude and
 * altitude are looked up for that time. setSensors() must come before write(), which checks the
 * parameters once; the private writers rely on those checks and do not repeat them. On failure
 * write() returns false and leaves the reason in error.
 */
#include "maps/engine/KMLWriter.h"

#include "telemetry/TelemetryVar.h"

#include <QCoreApplication>
#include <QSaveFile>
#include <QTextCodec>
#include <QTextStream>
#include <cmath>

// The layout of the file is fixed line by line, blanks included, and nothing
// in it comes from the user but numbers; so it is written as text. The names
// are the program's own, in the user's language, escaped as XML text.

namespace {

// The name is looked up in the "KMLWriter" context, so callers must mark their literals with
// QT_TRANSLATE_NOOP for that same context.
QString nameElement(const char* name)
{
    return QStringLiteral("<name>%1</name>")
        .arg(QCoreApplication::translate("KMLWriter", name).toHtmlEscaped());
}

} // namespace

// Only the pointers are kept, so the variables must still exist when write() runs.
void KMLWriter::setSensors(
    const TelemetryVar* latitude, const TelemetryVar* longitude, const TelemetryVar* altitude)
{
    this->latitude = latitude;
    this->longitude = longitude;
    this->altitude = altitude;
}

bool KMLWriter::write(const QString& path)
{
    error.clear();
    if (!latitude || !longitude || !altitude) {
        error = QCoreApplication::translate("KMLWriter", "No coordinate parameters chosen");
        return false;
    }
    // The markers need a longitude sample, and every point a latitude.
    if (longitude->values().isEmpty()) {
        error = QCoreApplication::translate("KMLWriter", "The longitude parameter has no samples");
        return false;
    }
    if (latitude->values().isEmpty()) {
        error = QCoreApplication::translate("KMLWriter", "The latitude parameter has no samples");
        return false;
    }

    // The output reaches its final name only in commit(), so any earlier return leaves an existing
    // file at that path as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    QTextStream out(&file);
    // Must match the encoding declared in the first line, or translated names with non-ASCII
    // letters would be unreadable.
    out.setCodec(QTextCodec::codecForName("UTF-8"));
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<kml xmlns=\"http://earth.google.com/kml/2.0\">\n"
           "  <Folder>";
    writeTrack(out);
    writeStart(out);
    writeLanding(out);
    out << "  </Folder>\n"
           "</kml>\n";
    // The stream buffers its text, so a write error may show only after this flush; the check has
    // to follow it.
    out.flush();
    if (out.status() != QTextStream::Ok || file.error() != QFileDevice::NoError) {
        error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

double KMLWriter::latitudeAt(int64_t ms, int* cursor) const
{
    // Before the first latitude sample its first value holds, as after the last one the last.
    const QVector<TelemetryValue>& values = latitude->values();
    if (ms < values.constFirst().timestamp())
        return latitude->convertValue(values.constFirst());
    // Sample times are in milliseconds and valueAt() is given seconds: 12500 becomes 12.5.
    return latitude->valueAt(0, cursor, double(ms) / 1000.0);
}

// KML wants longitude, latitude, altitude in this order, separated by commas, with a blank ending
// the point. The coordinates get seven decimals; the height uses the stream's default of six
// significant digits, so 1234.567 is written as 1234.57. A negative altitude index gives height 0.
void KMLWriter::writePoint(QTextStream& out, int index, int* cursor)
{
    const TelemetryValue& sample = longitude->values().at(index);
    const int64_t ms = sample.timestamp();
    const int altitudeIndex = altitude->indexAtTime(ms);
    const double height = altitudeIndex >= 0 ? altitude->values().at(altitudeIndex).toDouble() : 0.0;
    out << QString::number(sample.toDouble(), 'f', 7) << ','
        << QString::number(latitudeAt(ms, cursor), 'f', 7) << ',' << height << ' ';
}

void KMLWriter::writeTrack(QTextStream& out)
{
    out << "   <Placemark>\n"
           "     "
        << nameElement(QT_TRANSLATE_NOOP("KMLWriter", "GPS tracklog"))
        << "\n"
           "     <description></description>\n"
           "     <visibility>1</visibility>\n"
           "     <open>0</open>\n"
           "     <Style>\n"
           "       <LineStyle>\n"
           "         <color>ff00a5ff</color>\n"
           "         <width>3</width>\n"
           "       </LineStyle>\n"
           "     </Style>\n"
           "     <LineString>\n"
           "     <altitudeMode>absolute</altitudeMode>\n"
           "     <coordinates>\n";
    const QVector<TelemetryValue>& values = longitude->values();
    // One cursor serves the whole loop, for the test of the latitude as well as for writing the
    // point.
    int cursor = 0;
    for (int i = 0; i < values.size(); ++i) {
        const TelemetryValue& sample = values.at(i);
        // A coordinate of exactly 0 is a receiver without a fix.
        if (sample.toDouble() == 0 || latitudeAt(sample.timestamp(), &cursor) == 0)
            continue;
        writePoint(out, i, &cursor);
        out << '\n';
    }
    out << "     </coordinates>\n"
           "   </LineString>\n"
           " </Placemark>\n";
}

void KMLWriter::writeMarker(QTextStream& out, const char* name, const char* icon, int index)
{
    out << "  <Placemark>\n"
           "    "
        << nameElement(name)
        << "\n"
           "    <Style>\n"
           "      <IconStyle>\n"
           "        <Icon>\n"
           "          <href>http://maps.google.com/mapfiles/kml/paddle/"
        << icon
        << "</href>\n"
           "        </Icon>\n"
           "      </IconStyle>\n"
           "    </Style>\n"
           "    <Point>\n"
           "      <altitudeMode>absolute</altitudeMode>\n"
           "      <coordinates>";
    // A marker is a single lookup with its own cursor, independent of the one used for the track.
    int cursor = 0;
    writePoint(out, index, &cursor);
    out << "</coordinates>\n"
           "    </Point>\n"
           "  </Placemark>\n";
}

// The index is bounded to the existing samples: with 100 of them, 250 becomes 99 and -1 becomes 0.
// The upper bound is valid because write() has refused an empty longitude.
void KMLWriter::writeStart(QTextStream& out)
{
    writeMarker(out, QT_TRANSLATE_NOOP("KMLWriter", "Start"), "go.png",
        qBound(0, firstIndex, longitude->values().size() - 1));
}

void KMLWriter::writeLanding(QTextStream& out)
{
    const int count = longitude->values().size();
    // This changes the member itself, so a lowered lastIndex stays lowered for later calls,
    // whereas a negative one is corrected only in the argument below.
    if (lastIndex >= count)
        lastIndex = count - 1;
    writeMarker(
        out, QT_TRANSLATE_NOOP("KMLWriter", "Landing"), "red-square.png", qBound(0, lastIndex, count - 1));
}
