#pragma once

#include "telemetry/NmeaPositionInfo.h"

#include <QDate>
#include <QNmeaPositionInfoSource>
#include <cstdint>

class QIODevice;

// NMEA 0183 sentence reader on an open device. The fixes get a running time:
// milliseconds on a clock that starts at midnight of the first fix's day. A
// fix whose sentence carries a date lies at that date and time and sets the
// clock's day; a fix without one follows the clock, which keeps counting
// across midnights.
class NmeaInfoSourceLoader : private QNmeaPositionInfoSource
{
public:
    // The longest line read as a sentence, line end included: receivers of
    // high precision write sentences beyond the standard's 82 bytes, and a
    // file of anything else cannot make one line of all its bytes.
    static constexpr int maxLineBytes = 1024;

    explicit NmeaInfoSourceLoader(QIODevice* device);
    ~NmeaInfoSourceLoader() override;

    // True while the device is not at its end.
    bool hasData() const;
    // Reads and parses one line; a longer line than maxLineBytes is read to
    // its end and gives no fix.
    NmeaPositionInfo readPosition();
    // Moves the running clock on to a time of day in ms: a later time of day
    // is a gap of that day, an earlier one the next day. NmeaPositionInfo::noTime
    // (clock unchanged) for a time up to ten minutes before the last accepted
    // fix: the clock never runs backward for a fix without a date.
    int64_t advanceTime(int timeOfDay);

    // Since the reading began at the device's start: the lines that are NMEA
    // sentences, and those of them whose checksum matches.
    int sentencesRead() const { return m_sentences; }
    int sentencesChecked() const { return m_checkedSentences; }

protected:
    // The sentences that carry a time (GGA, GLL, RMC and ZDA) are parsed here
    // in UTC, without the local-time conversions of the general parser, which
    // cost a file-system call each; every other sentence goes to that parser.
    bool parsePosInfoFromNmeaData(
        const char* data, int size, QGeoPositionInfo* posInfo, bool* hasFix) override;

private:
    // The next line into m_line; its length, 0 at the end or for a line too long.
    int readLine();
    // Places a fix of a known date on the clock and moves the clock there.
    int64_t placeDated(const QDate& date, int timeOfDay);
    // The date of a valid RMC sentence of the same time of day as an undated
    // fix: the fix just placed, or one a little further on in the file.
    QDate dateOfSameSecond(int timeOfDay);
    QDate dateAhead(int timeOfDay);

    QIODevice* m_device;
    // Whether a fix has set the running time yet.
    bool m_running = false;
    int64_t m_runningTime = 0;
    // Set by the first date: the Julian day of the clock's day 0.
    bool m_dated = false;
    int64_t m_dayZero = 0;
    // The date and time of day of the last fix when a date placed it; -1 otherwise.
    int m_lastDatedTimeOfDay = -1;
    QDate m_lastDate;
    int m_sentences = 0;
    int m_checkedSentences = 0;
    char m_line[maxLineBytes + 1];
};
