#pragma once

#include "devices/base/Device.h"
#include "devices/base/DeviceManager.h"
#include "devices/poslog/PoslogDownloadCursor.h"
#include "devices/poslog/PoslogLink.h"
#include "devices/poslog/PoslogRecord.h"
#include "telemetry/TelemetryDataPackage.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QStringList>
#include <QVector>

// The Poslog GPS logger while the serial worker is in the logger state:
// detects and identifies the module, announces it as a device, reads its
// track list on request and downloads the chosen tracks (in blocks of 16
// messages at 250000 Bd, then single messages for the few that got lost),
// turning each into a log with the module's GPS fixes and its impulses.
// One state step per poll pass; lives in the serial thread, where the GUI
// reaches it through queued slot calls and its queued signals.
class PoslogImporter : public DeviceManager
{
    Q_OBJECT

public:
    enum PoslogState : int
    {
        FirstLook = 1, // is there any track?
        WholeList = 2,
        NextTrack = 3,
        FastLink = 4,
        BlockDownload = 5,
        MissingMessages = 6,
        TrackComplete = 7,
        Finish = 100,
        ReadError = 9001,
        DownloadError = 9002,
        Done = 9990,
        Idle = 9999
    };

    static constexpr int MaxHeaderReplies = 300;
    // Passes between two progress reports of a download.
    static constexpr int ProgressPasses = 20;
    // The module's recording mode once it is identified.
    static constexpr quint8 RecordingMode = 3;
    static constexpr int ImpulseParam = 12;
    // Requests for one message of a track before the download gives up on the track.
    static constexpr int MaxMessageRequests = 5;
    // A download step's failure: a message was asked for too often.
    static constexpr int RequestsExhausted = 11;

    PoslogImporter(QSerialPort* port, QObject* parent);

    // The limits of the logger's exchanges, of detection and of a download
    // without progress; serial thread.
    void setTiming(const ProtocolTiming& value);

    // For a port whose bytes are all there at once; see PoslogLink.
    void setInstantSilence(bool instant) { link.setInstantSilence(instant); }

    QString managerName() const override;
    void process(int elapsedMs, int* nextPollMs) override;
    void reset() override;
    // The worker's port went, for the reason given; the track list and the
    // module are looked for anew on the next port. A download under way ends
    // with a report: the tracks that arrived whole are converted and handed
    // on as its result, with the one that did not named and the reason why;
    // when none arrived whole, an error names the track under way. Serial thread.
    void portClosed(const QString& reason) override;

    // The downloaded tracks, in list order, as logs of the module's sensor:
    // its GPS fixes and, as parameter 12 "Impulse", the impulse values of the
    // messages. Tracks without a downloaded message give no log; a track
    // without a valid fix gives none either, and the reason goes to refused.
    // Stores the sensors-table rows the logs need.
    static QVector<TelemetryDataPackage> convertTracks(
        const PoslogRecords& tracks, const Device& module, QStringList* refused);

signals:
    // The track list: empty when the module holds no track.
    void headersLoaded(PoslogRecords headers);
    // A downloaded track's messages, joined in order.
    void recordLoaded(QByteArray record);
    // Before recordsLoaded: why downloaded tracks give no log, one sentence each.
    void logsRefused(QStringList reasons);
    // The converted tracks at the end of a download; result is 0.
    void recordsLoaded(int result, QVector<TelemetryDataPackage> records);
    // Also at once for a request that finds no open port.
    void error(QString message);
    // Handled in the serial thread: the module's record for the device list.
    void newDevice(Device dev);

public slots:
    void readHeaders();
    // Downloads these rows of the track list, in this order; a row the
    // current list does not hold (it was read on a connection since set up
    // anew) is refused.
    void readRecords(QVector<int> items);
    void cancelLoading();

private:
    void runState();
    void cancelDownload();
    // The finish of a download: converts the tracks that arrived whole and
    // hands them on, with the reasons of the refused and of the missed ones.
    void finishDownload(QStringList refused);
    // The download's tracks that arrived whole, in list order.
    PoslogRecords wholeTracks() const;
    // Ends the download under way without its port, for the reason given.
    void endDownloadWithoutPort(const QString& reason);
    // The download error of that track of the list.
    QString incompleteTrackText(int index, const QString& reason) const;
    // The names of these tracks of the list, separated by commas.
    QString trackNames(const QList<int>& indexes) const;
    // Without an open port a request is refused at once: true after the error.
    bool refusedWithoutPort();
    // Moves module and port back to 38400 Bd after a switch to the fast speed.
    void returnToSlowLine();
    bool connectAdapter();
    void emitDevice(const QByteArray& versionReply);
    // Reads the headers of at most count tracks into the list: 0 or GetHeadsFailed.
    int GPS_GetHeads(quint16 count);
    void parseTrackHeader(quint16 count);
    void reportProgress(int index);
    // One step of the block download: 0 when the last block is complete, 1
    // to 10 to go on in the next pass, 11 or more after a failure.
    int readMessages(int index);
    int drainBlock(int index, quint32 blockStart, int size);
    int completeBlock(quint32 count);
    // Counts a request for the missing ones of size messages from offset of
    // the track; false, with the failure set, when one of them was asked for
    // too often already.
    bool countRequests(int index, int offset, int size);
    int missingMessages(int index) const;
    int fetchMissingMessage(int index);
    // False, with the failure set, once the track's download has made no
    // progress for the timing's stall limit; a message stored counts as
    // progress. A download that stalls ends, whatever the line keeps bringing.
    bool downloadMoves(int index);

    PoslogLink link;
    ProtocolTiming timing;
    bool connected = false;
    PoslogRecords tracks;
    // The last header reading met a track, listed or refused.
    bool tracksAnnounced = false;
    QList<int> queue;
    // The tracks of the download under way as it was asked for; empty when none is.
    QList<int> downloadTracks;
    Device moduleDevice;
    int state = Idle;
    int requestedState = Idle;
    // Runs from the first unanswered probe after a reset until a probe is answered.
    QElapsedTimer detectionClock;
    PoslogDownloadCursor cursor;
    // A download switched to 250000 Bd and nothing has switched back since.
    bool fastLine = false;
    // Requests for each message of the track being downloaded.
    QVector<quint8> messageRequests;
    // The error a failed download reports, when more is known than "Download error".
    QString failure;
    // Since the last progress of the track being downloaded: a message stored or a request sent.
    QElapsedTimer progressClock;
    int missingAtProgress = 0;
    // The download ended without progress: the module is looked for anew
    // before it is used again, wherever the line left it.
    bool stalled = false;
};
