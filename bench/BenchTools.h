#pragma once

#include <QString>
#include <QtGlobal>

// Helpers shared by the benchmark programs.

class QStringList;
class QTemporaryDir;

// Points the data and settings folders into the temporary folder, so that
// sensor defaults and caches stay away from the user's; false without it.
bool useTemporaryDataFolders(const QTemporaryDir& folder);

// The next number of a xorshift sequence: cheap, repeatable test data.
quint32 nextRandom(quint32& state);

// An NMEA file of one GGA and one RMC sentence per second, starting before a midnight.
bool writeNmeaLog(const QString& path, qint64 fixes);

// A value of /proc/self/status in bytes ("VmHWM", "VmRSS"); -1 when unknown.
qint64 statusBytes(const char* key);
// Lets the next VmHWM reading show the peak of the coming phase only.
bool resetPeak();
double megabytes(qint64 bytes);

// Runs gpsbabel, the reference program, with the arguments (in UTC) and gives
// its time in seconds; 0 when it is not on PATH or did not finish cleanly,
// which it prints.
double timeGpsbabel(const QStringList& arguments);
