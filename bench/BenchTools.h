#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Helpers shared by the benchmark programs.

class QStringList;
class QTemporaryDir;

// Points the data and settings folders into the temporary folder, so that
// sensor defaults and caches stay away from the user's; false without it.
bool useTemporaryDataFolders(const QTemporaryDir& folder);

// A transmitter disk's root folder with its "Config/Config.jsn", which
// names the transmitter; false when it cannot be written.
bool makeTransmitterRoot(const QString& root);

// The next number of a xorshift sequence: cheap, repeatable test data.
quint32 nextRandom(quint32& state);

// Samples of one tick of writeNativeLog: every parameter of every device.
constexpr int nativeSamplesPerTick = 20;
// A native log of about the given number of samples (whole ticks, 20 ms
// apart) of four devices of five parameters each, with messages and alarms
// now and then; its first line names the model: "# title".
bool writeNativeLog(const QString& path, qint64 samples, const char* title = "Benchmark flight");

// An NMEA file of one GGA and one RMC sentence per second, starting before a midnight.
bool writeNmeaLog(const QString& path, qint64 fixes);

// The calling thread's time on a processor and in the queue for one, in
// nanoseconds since it began, as the system counts them; 0 when unknown.
// Its wall time less that is what it waited for a lock, another thread or
// the disk, which a busy machine does not inflate.
qint64 threadBusyNs();

// A value of /proc/self/status in bytes ("VmHWM", "VmRSS"); -1 when unknown.
qint64 statusBytes(const char* key);
// Lets the next VmHWM reading show the peak of the coming phase only.
bool resetPeak();
double megabytes(qint64 bytes);

// What a child process took: its wall time, its peak resident memory (from
// wait4, the child's own) and its standard output.
struct ChildRun
{
    bool ok = false; // started and exited with 0
    double seconds = 0;
    qint64 peakBytes = 0;
    QByteArray output;
};

// Runs a program, looked up on PATH, with its arguments (command[0] is the
// program), in UTC when asked.
ChildRun runChild(const QStringList& command, bool utc);

// Runs gpsbabel, the reference program, with the arguments in UTC. When it is
// not on PATH or does not finish cleanly, it says so and the run is not ok.
ChildRun runGpsbabel(const QStringList& arguments);
// The time of runGpsbabel in seconds; 0 when it did not run cleanly.
double timeGpsbabel(const QStringList& arguments);
