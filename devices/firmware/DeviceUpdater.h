#pragma once

#include "devices/base/DeviceManager.h"
#include "devices/base/ProtocolTiming.h"
#include "devices/firmware/BootLoaderLink.h"
#include "devices/firmware/FirmwareImage.h"
#include "devices/firmware/UpdatesDatabase.h"
#include "devices/firmware/UpdatingStatus.h"

#include <QStringList>

#include <atomic>
#include <optional>

// Writes new firmware into a device on the USB adapter while the serial
// worker is in the updater state (38400 Bd). It finds the device's boot
// loader by the connect handshake, reads the device's identity, lists the
// catalogue's firmware for its hardware id, keeps the connection alive, and
// on request programs a catalogue entry or a file the user chose, record by
// record. Nothing is sent of an image that is damaged, or of a catalogue
// entry meant for other hardware. Lives in the serial thread; the update dialog calls its slots
// queued, receives its signals, and may cancel an exchange from its own
// thread while the serial thread is held up in it.
class DeviceUpdater : public DeviceManager
{
    Q_OBJECT

public:
    enum State : int
    {
        Connecting = 0,
        Detected = 1,
        Connected = 2,
        Programming = 3,
        Finished = 5,
        Failed = 6
    };

    // A boot loader that answers this often in a row counts as detected.
    static constexpr int DetectionScore = 16;
    // Connect attempts without an answer before the user is asked to reconnect.
    static constexpr int ReconnectNoticeAttempts = 30;

    DeviceUpdater(QSerialPort* port, QObject* parent);

    // The waits of the exchanges with the boot loader and the keep-alive pause; serial thread.
    void setTiming(const ProtocolTiming& value);

    QString managerName() const override;
    void process(int elapsedMs, int* nextPollMs) override;
    void reset() override;
    // Ends the exchange with the boot loader under way, and every one after
    // it until the next reset. Safe from any thread: it waits for nothing.
    void cancel();
    // Programming asked for and not begun yet ends: nothing was programmed.
    void portClosed(const QString& reason) override;

signals:
    void updatingStatusChanged(UpdatingStatus status);
    // Once a device is connected: the list texts of the catalogue's entries for it.
    void detectedFirmwares(QStringList availableFws);
    void detectedUpdateInfo(QStringList info);

public slots:
    // The descriptions of that entry and of the older versions of its hardware and variant.
    void requestUpdateInfo(int row);
    // Programs that catalogue entry on the next pass.
    void requestDeviceUpdate(int devIndex);
    // Programs that file on the next pass.
    void requestDeviceUpdate(QString customUpdateFile);
    // A new catalogue has replaced the file: it is read again, and a
    // connected device gets its firmware list anew.
    void catalogueReplaced();

private:
    // Programs on the next pass when a device answers on the port; else says that none does.
    void startProgramming();

    // Results of programming.
    enum ProgramResult : int
    {
        ProgramOk = 0,
        NoImage = 2,
        NoEntry = 3,
        RecordFailed = 4,
        DamagedImage = 5,
        OtherHardware = 6,
        DeviceLost = 7,
        NothingChosen = 8,
        NoFile = 9,
        Stopped = 10
    };

    void connectStep();
    void detectedStep();
    void keepAliveStep();
    void programmingStep();
    void finishedStep();
    // "Update finished" with the version or the file that was programmed.
    QString programmedText() const;

    // The info exchange; the device's values are stored when it passes.
    bool readDeviceInfo();
    // readDeviceInfo, then the catalogue for the device's hardware id.
    bool getDeviceInfo();
    // Checks the image, and that the device is of the hardware the catalogue
    // lists it for, if it comes from there; then sends its records. A file's
    // head names no hardware: the dialog has the user confirm it.
    int programImage(const QByteArray& bytes, std::optional<quint16> listedFor);
    // Sends the records one by one; recordsConfirmed counts those the device confirmed.
    int programDevice(const FirmwareImage& image);
    int programFromDatabase(int index);
    int programFile(const QString& path);
    // True when the text changed.
    bool setMessage(const QString& text, bool failure);
    void fail(const QString& text);
    void emitStatus();

    std::atomic<bool> cancelRequested { false };
    ProtocolTiming timing;
    BootLoaderLink link;
    quint16 hardwareId = 0;
    quint16 bootLoaderVersion = 0;
    quint16 firmwareVersion = 0;
    quint16 deviceIdLow = 0;
    int deviceIdHigh = 0;
    UpdatesDatabase catalogue;
    int state = Connecting;
    int progress = -1;
    int error = 0;
    int detectionScore = 0;
    int firmwareIndex = -1;
    // Of the image being programmed: its records, and how many the device confirmed.
    int recordsInImage = 0;
    int recordsConfirmed = 0;
    QString message;
    QString customUpdateFile;
    QString programmed; // the finished message, naming what was written
};
