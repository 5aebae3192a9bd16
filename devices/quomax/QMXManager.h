#pragma once

#include "devices/base/Device.h"
#include "devices/base/DeviceManager.h"
#include "devices/base/ProtocolTiming.h"
#include "devices/quomax/QMXFlashReader.h"
#include "devices/quomax/SoundFatItem.h"
#include "telemetry/TelemetryDataPackage.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QVector>

class TelemetryData;

// The Quomax terminal while the serial worker is in the terminal state
// (250000 Bd): finds the terminal by asking for its identification every
// probe interval (2000 ms) of pass time without a terminal frame, subscribes to its live
// items and sends them on as telemetry frames, reports the terminal as a
// device, reads its flash directory on request and downloads recordings
// into telemetry packages. Lives in the serial thread; the GUI reaches it
// through queued slot calls and its queued signals.
class QMXManager : public DeviceManager
{
    Q_OBJECT

public:
    static constexpr int AudioSection = 2;
    static constexpr int RecordingsSection = 4;
    // A terminal that reports this name is listed under the short name.
    static constexpr const char* FullProductName = "QuomaxTerminal";
    static constexpr const char* ShortProductName = "Quomax";
    // The result of a download asked for while the port is closed.
    static constexpr int PortClosed = -1;
    // The result of a download whose port was lost while a recording was read.
    static constexpr int PortLost = -2;

    QMXManager(QSerialPort* port, QObject* parent);

    // The probe interval and the limits of the terminal's exchanges; serial thread.
    void setTiming(const ProtocolTiming& value);

    QString managerName() const override;
    void process(int elapsedMs, int* nextPollMs) override;
    void reset() override;
    void readResponse(const uchar* frame, int length) override;

    const QMXFlashReader& flashReader() const { return reader; }

    // The request that subscribes to the live items 'A', 'B', 'E' and 'G'.
    static QByteArray itemRequest();
    // The telemetry records of a downloaded recording as telemetry frames,
    // each dated by the record's own time stamp.
    static QVector<QByteArray> recordFrames(const QByteArray& file);
    // Feeds every telemetry record of a downloaded recording to the collector.
    static void parseLogItem(const QByteArray& file, TelemetryData* collector);

signals:
    // After each directory read: the valid entries of the recordings and the
    // audio section, in table order; both empty after a failed read.
    void recordsLoaded(SoundFATVector records);
    void soundFilesLoaded(SoundFATVector records);
    // Before QuomaxLogItemsLoaded: why downloaded recordings give no log, one sentence each.
    void logsRefused(QStringList reasons);
    // Before QuomaxLogItemsLoaded of a download that failed: which recording
    // was not read, and why, in a sentence.
    void downloadFailed(QString reason);
    // At the end of every download: 0 when every recording was read, else
    // the code of the failed read (PortLost when the port went meanwhile)
    // with the recordings read before it, or PortClosed at once without an
    // open port; a recording without samples is refused and left out.
    void QuomaxLogItemsLoaded(int result, QVector<TelemetryDataPackage> logs);
    // Handled in the serial thread: the terminal's record for the device list,
    // and the sign that the terminal is alive, which keeps the worker in its state.
    void newDevice(Device dev);
    void aliveTimerRestartRequest();
    // One live item as a telemetry frame, relayed by the worker.
    void telemetryReceived(QByteArray data);

public slots:
    // One file of a section, by its row among the section's valid entries.
    // result: 0, 1 section above 4, 2 no such row, else the reader's code.
    QByteArray readLogItem(uint32_t sect, uint32_t item, int* result);
    void connectionChanged(bool open);
    // Served by the next pass while a terminal is connected.
    void readQuomaxFATRequest();
    // Downloads the recordings at these rows of the last recordings list.
    void readQuomaxLogItems(QVector<int> items);

private:
    void probe(int elapsedMs);
    void announceDevice();
    void loadDirectory();
    int readDirectory();
    void dispatchReply(const uchar* frame, int length);
    void splitItems(const uchar* frame, int length);
    void writePendingRequest();
    // Says which recording of the list was not read, and why; a read that
    // failed because the port was lost gets PortLost as its result.
    void reportFailedRead(const SoundFATVector& list, int position, int* result);

    ProtocolTiming timing;
    int probeAccumulator = timing.terminalProbeMs;
    QByteArray pendingRequest;
    QList<QByteArray> queuedItems;
    QMXFlashReader reader;
    bool connected = false;
    bool directoryRequested = false;
};
