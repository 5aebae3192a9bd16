#include "telemetry/NMEALogLoader.h"

#include "telemetry/SensorDefaultsLookup.h"
#include "telemetry/TelemetryDataPackage.h"

#include <QIODevice>
#include <algorithm>

namespace {

constexpr uint32_t gpsSensorId = 1;
// QGeoPositionInfo::Direction to QGeoPositionInfo::VerticalAccuracy.
constexpr int attributeCount = 6;
// Bytes read between two looks at how many samples the rest of the file holds.
constexpr qint64 reservationStep = 1 << 20;

} // namespace

NMEALogLoader::NMEALogLoader(QIODevice* device)
    : LogFileLoader(device)
    , m_reader(device)
{
}

NMEALogLoader::~NMEALogLoader() = default;

bool NMEALogLoader::load(TelemetryDataPackage* target)
{
    start(target);
    // A file that could not be opened is a failed load, not an empty track.
    if (!device->isOpen())
        return failToOpen();
    const QString name = QStringLiteral("GPS");
    package->sensors().append(TelemetrySensor(gpsSensorId, name));
    storeDeviceName(gpsSensorId, name);
    TelemetrySensor* sensor = &package->sensors().first();

    bool any = false;
    int64_t earliest = 0;
    QDateTime datedStamp;
    int64_t datedTime = 0;
    const qint64 total = device->isSequential() ? 0 : device->size();
    qint64 nextReservation = reservationStep;
    while (m_reader.hasData()) {
        if (total > 0 && device->pos() >= nextReservation) {
            reserveForRest(device->pos(), total);
            nextReservation = device->pos() + reservationStep;
        }
        const NmeaPositionInfo fix = m_reader.readPosition();
        if (fix.time == NmeaPositionInfo::noTime || !fix.info.timestamp().time().isValid())
            continue;
        // The first date dates the log, whether a fix's own or that of the
        // RMC or ZDA sentence of its second, or a ZDA that came after every
        // fix: a receiver may write no RMC.
        if (!datedStamp.isValid() && fix.date.isValid()) {
            datedStamp = QDateTime(fix.date, fix.info.timestamp().time(), Qt::UTC);
            datedTime = fix.time;
        }
        if (!fix.info.coordinate().isValid())
            continue;
        // Joined recordings need not come in order: the log starts at its earliest fix.
        earliest = any ? std::min(earliest, fix.time) : fix.time;
        any = true;
        addPosition(sensor, fix);
    }
    if (!any) {
        if (m_reader.sentencesRead() == 0)
            setError(tr("no line is an NMEA sentence"));
        else if (m_reader.sentencesChecked() == 0)
            setError(tr("no NMEA sentence has a correct checksum"));
        else
            setError(tr("no sentence holds a valid GPS fix"));
        return true;
    }
    package->setFirstTimestamp(earliest);
    // The first fix with a date dates the log, back at its earliest fix.
    if (datedStamp.isValid())
        package->setDate(datedStamp.addMSecs(earliest - datedTime).toLocalTime());
    return true;
}

void NMEALogLoader::addPosition(TelemetrySensor* sensor, const NmeaPositionInfo& fix)
{
    sensor->addGPSPosition(fix);
    for (int attribute = 0; attribute < attributeCount; ++attribute) {
        if (fix.info.hasAttribute(QGeoPositionInfo::Attribute(attribute)))
            sensor->addGPSAttribute(fix.info, attribute, fix.time);
    }
}
