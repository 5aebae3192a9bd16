#pragma once

#include "telemetry/NmeaPositionInfo.h"

#include <QDate>
#include <QNmeaPositionInfoSource>
#include <cstdint>
#include <vector>

class QIODevice;

// NMEA 0183 sentence reader on an open device. The fixes get a running time:
// milliseconds on a clock that starts at midnight of the first fix's day. A
// fix whose sentence carries a date lies at that date and time and sets the
// clock's day. A fix without one, in a file with dates, takes the date of the
// RMC or ZDA sentence of its whole second just before or after it; otherwise
// it follows the clock, which keeps counting across midnights.
// The sentences without a time go to the general parser of the base class.
class NmeaInfoSourceLoader : private QNmeaPositionInfoSource
{
public:
    // The longest line read as a sentence, line end included: receivers of
    // high precision write sentences beyond the standard's 82 bytes, and a
    // file of anything else cannot make one line of all its bytes.
    static constexpr int maxLineBytes = 1024;

    explicit NmeaInfoSourceLoader(QIODevice* device);
    ~NmeaInfoSourceLoader() override;

    // True while lines are left: read ahead, or on the device.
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

private:
    // How far an undated fix looks for the sentence that dates its second:
    // the rest of one output cycle of a receiver, satellites in view included.
    static constexpr int lookAheadBytes = 2048;

    // A line read ahead of the one being parsed, kept in m_ahead.
    struct AheadLine
    {
        int offset;
        int length; // 0 for a line too long to be a sentence
        qint64 deviceEnd; // the device's position after the line
    };

    // The next line into m_line, a line read ahead first; its length, 0 at
    // the end or for a line too long.
    int readLine();
    // One line from the device into buffer of maxLineBytes + 1 bytes.
    int readDeviceLine(char* buffer);
    // Reads one more line ahead, unless the look has reached lookAheadBytes
    // past the parsed line or the device's end.
    bool readAhead();
    // Whether lines read ahead are left and the device is where they ended.
    bool hasAhead() const;
    void dropAhead();
    // Places a fix of a known date on the clock and moves the clock there.
    int64_t placeDated(const QDate& date, int timeOfDay);
    // Where a date and time of day lie on the clock; the first date names
    // the clock's day.
    int64_t clockTime(const QDate& date, int timeOfDay);
    // Keeps the date for the undated fixes of the same second.
    void noteDate(const QDate& date, int timeOfDay);
    // The date for an undated fix at the time of day: that of the last dated
    // sentence when it was of the same second, else that of a sentence of the
    // second a little further on in the file.
    QDate dateOfSameSecond(int timeOfDay);
    QDate dateAhead(int second);

    QIODevice* m_device;
    // Whether a fix has set the running time yet.
    bool m_running = false;
    int64_t m_runningTime = 0;
    // Set by the first dated fix: the Julian day of the clock's day 0.
    bool m_dated = false;
    int64_t m_dayZero = 0;
    // Whether a sentence has given a date yet.
    bool m_hasDates = false;
    // The second of the day and the date of the last dated sentence when no
    // fix has followed the clock since; -1 otherwise.
    int m_lastDatedSecond = -1;
    QDate m_lastDate;
    int m_sentences = 0;
    int m_checkedSentences = 0;
    char m_line[maxLineBytes + 1];
    // The device's position after the line in m_line.
    qint64 m_lineEnd = 0;
    // The lines that a look ahead read from the device and that are not
    // parsed yet, from m_aheadNext on: read once, for the look and the parse.
    std::vector<AheadLine> m_aheadLines;
    size_t m_aheadNext = 0;
    char m_ahead[lookAheadBytes + maxLineBytes + 1];
};
