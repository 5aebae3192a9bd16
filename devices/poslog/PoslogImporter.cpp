/*
 * Runs a GPS logger on a serial port: it detects the module, lists its tracks, downloads their
 * messages in blocks and turns them into telemetry logs. Public calls lock the mutex and mostly
 * only store a request; process() then connects if needed, takes the request over into the state
 * and runs a single state per pass. An unchanged state means that the step is repeated in the next
 * pass. The queue and downloadTracks hold indexes into tracks, so they are valid only for the list
 * read last. Each message is kept in its track until the whole download ends, and only then are
 * the complete tracks converted.
 */
#include "devices/poslog/PoslogImporter.h"

#include "core/Checksum.h"
#include "devices/base/ProgressPercent.h"
#include "devices/poslog/PoslogLog.h"
#include "devices/poslog/PoslogReply.h"
#include "telemetry/NmeaInfoSourceLoader.h"
#include "telemetry/SensorDefaultsLookup.h"
#include "telemetry/TelemetryData.h"

#include <QBuffer>
#include <QMutexLocker>
#include <QSerialPort>

#include <algorithm>

namespace {

constexpr int BlockSize = PoslogDownloadCursor::BlockSize;

// The identity block of the version reply: u16 values at these offsets.
constexpr int HardwareOffset = 21;
constexpr int VersionOffset = 27;
constexpr int IdLowOffset = 30;
constexpr int IdHighOffset = 33;
// Covers the highest field, two bytes at offset 33, so emitDevice checks the length once and the
// reads after it need no check.
constexpr int MinVersionReply = 56;

// Results from 1 to 10 repeat the step in the next pass; larger ones are failures.
bool isSoftFailure(int result)
{
    // 0 lies outside the range as well, so callers have to sort out success before they take a
    // result that is not soft for a failure.
    return result >= 1 && result <= 10;
}

// A state up to the read error moves on to the next number.
int advance(int state)
{
    // The order of the enumerators is the order of the steps: a state inserted between two others
    // becomes the successor of the one before it.
    return state <= PoslogImporter::ReadError ? state + 1 : state;
}

} // namespace

PoslogImporter::PoslogImporter(QSerialPort* port, QObject* parent)
    : DeviceManager(port, parent)
    , link(port)
{
    // Qt needs the types registered by name to carry them as signal arguments through a queued
    // connection to another thread.
    qRegisterMetaType<PoslogRecords>("PoslogRecords");
    TelemetryDataPackage::registerMetaTypes();
    Device::init(moduleDevice);
}

void PoslogImporter::setTiming(const ProtocolTiming& value)
{
    QMutexLocker lock(&mutex);
    timing = value;
    // The link keeps its own timing, while this class passes some of the limits to transaction()
    // itself, so both have to change together.
    link.setTiming(value);
}

QString PoslogImporter::managerName() const
{
    static const QString name = QStringLiteral("PoslogImporter");
    return name;
}

void PoslogImporter::reset()
{
    QMutexLocker lock(&mutex);
    connected = false;
    detectionClock.invalidate();
    link.clearReceived();
    // The queue and downloadTracks index into this list, so the three are emptied together.
    tracks.clear();
    queue.clear();
    downloadTracks.clear();
    state = Idle;
    // The worker sets the port anew; a module left fast is found by detection.
    fastLine = false;
}

// A download under way is settled first, because cancelDownload() empties the messages from which
// finished tracks are still converted. The waiting request is dropped too, so nothing starts by
// itself when a port opens again.
void PoslogImporter::portClosed(const QString& reason)
{
    QMutexLocker lock(&mutex);
    if (!downloadTracks.isEmpty()) {
        qCWarning(lcPoslog).noquote() << "Download ended without a port:" << reason;
        endDownloadWithoutPort(reason);
    }
    cancelDownload();
    requestedState = Idle;
    connected = false;
    link.clearReceived();
    tracks.clear();
}

// Splits the tracks of the download into complete ones, which are still converted and delivered,
// and incomplete ones, which are named in the message. If no track is complete, a single error is
// emitted and no logs are delivered.
void PoslogImporter::endDownloadWithoutPort(const QString& reason)
{
    // In the download's own order: the track under way comes before those still queued.
    QList<int> missed;
    QList<int> kept;
    // Indexes out of range and repeated ones are skipped. With three tracks of which only 0 is
    // complete, the download {2, 0, 2, 5} gives missed {2} and kept {0}.
    for (int index : qAsConst(downloadTracks)) {
        if (index < 0 || index >= tracks.size() || missed.contains(index) || kept.contains(index))
            continue;
        (tracks.at(index).isComplete() ? kept : missed).append(index);
    }
    // Nothing to keep: the error names the track the download was at.
    if (kept.isEmpty()) {
        if (!missed.isEmpty())
            emit error(incompleteTrackText(missed.first(), reason));
        return;
    }
    QStringList refused;
    if (!missed.isEmpty()) {
        QString text = incompleteTrackText(missed.takeFirst(), reason);
        if (!missed.isEmpty())
            text += QLatin1Char(' ') + tr("Not downloaded either: %1.").arg(trackNames(missed));
        // All of this goes into one entry, to which the conversion may add the tracks it refuses
        // itself.
        refused << text + QLatin1Char(' ') + tr("Downloaded whole and kept: %1.").arg(trackNames(kept));
    }
    finishDownload(refused);
}

QString PoslogImporter::trackNames(const QList<int>& indexes) const
{
    QStringList names;
    for (int index : indexes)
        names << tracks.at(index).name;
    return names.join(QStringLiteral(", "));
}

QString PoslogImporter::incompleteTrackText(int index, const QString& reason) const
{
    return tr("Download error: track %1 was not downloaded completely. %2")
        .arg(tracks.at(index).name, reason);
}

// Returns true when there is no open port and has then emitted the error already, so callers just
// return.
bool PoslogImporter::refusedWithoutPort()
{
    if (port->isOpen())
        return false;
    qCDebug(lcPoslog) << "Error - USB adapter not found";
    emit error(tr("USB adapter not found"));
    return true;
}

// The old download is cancelled before the port is checked, so it ends even when the new request
// is refused.
void PoslogImporter::readHeaders()
{
    QMutexLocker lock(&mutex);
    cancelDownload();
    if (refusedWithoutPort())
        return;
    requestedState = FirstLook;
}

// Items are positions in the list that headersLoaded delivered last.
void PoslogImporter::readRecords(QVector<int> items)
{
    QMutexLocker lock(&mutex);
    cancelDownload();
    if (refusedWithoutPort())
        return;
    // All items are checked before the first is queued, so an outdated list leaves the queue empty
    // instead of half filled.
    for (int item : qAsConst(items)) {
        if (item < 0 || item >= tracks.size()) {
            emit error(tr("The list of tracks is out of date: the connection to the Poslog logger was set up "
                          "anew since it was read."));
            return;
        }
    }
    for (int item : qAsConst(items))
        queue.append(item);
    // The queue shrinks with each finished track; this copy keeps the full order, so that a lost
    // port can still account for the finished ones.
    downloadTracks = queue;
    requestedState = NextTrack;
}

void PoslogImporter::cancelLoading()
{
    QMutexLocker lock(&mutex);
    cancelDownload();
}

void PoslogImporter::cancelDownload()
{
    setProgressPercent(100);
    // finishDownload() converts every complete track in the list, not just the requested ones, so
    // messages left here would be delivered again with the next download.
    for (PoslogRecord& track : tracks)
        track.clearMessages();
    queue.clear();
    downloadTracks.clear();
    state = Idle;
    failure.clear();
    returnToSlowLine();
}

void PoslogImporter::returnToSlowLine()
{
    // Detection looks for the module at the slow speed first. A closed
    // port opens at that speed again.
    if (!fastLine)
        return;
    // Cleared before the port is checked, because a closed port needs no switch back and a later
    // call must not try one.
    fastLine = false;
    if (!port->isOpen())
        return;
    busy = true;
    link.setBaudRate(PoslogLink::SlowBaud);
    busy = false;
}

void PoslogImporter::process(int elapsedMs, int* nextPollMs)
{
    QMutexLocker lock(&mutex);
    // A request made while no module answers stays in requestedState and is served in the pass
    // that connects.
    if (!connected) {
        connected = connectAdapter();
        if (!connected)
            return;
    }
    // A request replaces whatever state the machine was in, and it is cleared here so that it
    // starts only once.
    if (requestedState != Idle) {
        state = requestedState;
        requestedState = Idle;
    }
    runState();
}

void PoslogImporter::runState()
{
    switch (state) {
    case FirstLook:
        busy = true;
        // This look only finds out whether there are tracks. tracksAnnounced is tested instead of
        // the list, because a track refused for its size is announced but not listed; the module
        // then does not count as empty.
        if (GPS_GetHeads(0) != PoslogLink::Ok) {
            state = DownloadError;
        } else if (!tracksAnnounced) {
            qCDebug(lcPoslog) << "No records on Poslog.";
            emit headersLoaded(PoslogRecords());
            state = Done;
        } else {
            state = advance(state);
        }
        busy = false;
        break;
    case WholeList:
        busy = true;
        if (GPS_GetHeads(255) == PoslogLink::Ok) {
            qCDebug(lcPoslog).noquote() << QString::asprintf("Total track count: %d", tracks.size());
            emit headersLoaded(tracks);
            state = Idle;
        } else {
            state = DownloadError;
        }
        busy = false;
        break;
    case NextTrack:
        // The states up to TrackComplete use queue.first() unchecked and rely on this test.
        // Whatever empties the queue outside this sequence must also set the state, as
        // cancelDownload() does.
        if (queue.isEmpty() || queue.first() < 0 || queue.first() >= tracks.size()) {
            state = Finish;
        } else {
            cursor.throttle = 0;
            // One request counter per message, started anew for each track; countRequests() gives
            // up on a message by it.
            messageRequests = QVector<quint8>(int(tracks.at(queue.first()).count), 0);
            missingAtProgress = missingMessages(queue.first());
            progressClock.start();
            state = advance(state);
        }
        break;
    case FastLink: {
        // Soft failures repeat this state without counting them, so the stall limit is what ends a
        // switch that keeps failing.
        if (!downloadMoves(queue.first())) {
            state = ReadError;
            break;
        }
        busy = true;
        // Even a failed switch may have left module or port at the fast speed.
        fastLine = true;
        // After a soft failure neither branch below applies: the state stays and busy remains set
        // until a later pass succeeds or fails for good.
        const int result = link.setBaudRate(PoslogLink::FastBaud);
        if (result == PoslogLink::Ok) {
            busy = false;
            state = advance(state);
        } else if (!isSoftFailure(result)) {
            busy = false;
            state = DownloadError;
        }
        break;
    }
    case BlockDownload: {
        const int index = queue.first();
        if (!downloadMoves(index)) {
            state = ReadError;
            break;
        }
        reportProgress(index);
        busy = true;
        // Gives 0 only when the last block of a round is complete, so the code after the soft
        // failure test runs once per round through the track and not once per block.
        const int result = readMessages(index);
        if (isSoftFailure(result))
            break;
        if (result != 0)
            state = ReadError;
        busy = false;
        // With 1000 messages the limit is 10: 10 missing are fetched singly, 11 start another
        // round at block 0. Below 100 messages the limit is 0, so any gap means another round. If
        // nothing is missing, the track counts as complete even when the last read failed.
        const int missing = missingMessages(index);
        // A few lost messages are fetched one by one; more are read again in blocks.
        if (missing > int(tracks.at(index).count / 100))
            break;
        state = missing == 0 ? int(TrackComplete) : advance(state);
        break;
    }
    case MissingMessages: {
        const int index = queue.first();
        if (missingMessages(index) == 0) {
            state = advance(state);
            break;
        }
        if (!downloadMoves(index)) {
            state = ReadError;
            break;
        }
        busy = true;
        const int result = fetchMissingMessage(index);
        // 0 leaves the state as it is, so the next pass takes the next missing message until the
        // test above finds none.
        if (result == 0) {
            busy = false;
        } else if (!isSoftFailure(result)) {
            busy = false;
            state = ReadError;
        }
        break;
    }
    case TrackComplete:
        qCDebug(lcPoslog).noquote() << QString::asprintf(" (%3d%%)", 100);
        setProgressPercent(100);
        emit recordLoaded(tracks.at(queue.first()).joinedMessages());
        // Only the queue entry goes. The track keeps its messages, since Finish converts all
        // tracks together.
        queue.removeFirst();
        state = NextTrack;
        break;
    case Finish:
        returnToSlowLine();
        qCDebug(lcPoslog) << "Poslog read done. Data saved.";
        // Set before the signals of finishDownload() go out, so the state is already final when
        // they are delivered.
        state = Done;
        finishDownload({});
        break;
    case ReadError:
        qCDebug(lcPoslog) << "Poslog read error! (Try again, please)";
        state = DownloadError;
        break;
    case DownloadError:
        state = Idle;
        queue.clear();
        // With this list empty, a port closed later finds no download to settle.
        downloadTracks.clear();
        returnToSlowLine();
        // After a stall the link is given up: the next pass goes through detection again.
        if (stalled) {
            stalled = false;
            connected = false;
        }
        // countRequests() and downloadMoves() leave a text that names the track; other failures
        // have only the general one. It is cleared afterwards so that it cannot turn up with a
        // later error.
        emit error(failure.isEmpty() ? tr("Download error") : failure);
        failure.clear();
        break;
    default:
        state = Idle;
        break;
    }
}

// Takes the refusals by value because the conversion adds its own. The refusals are reported
// before the logs, and recordsLoaded is emitted even when no log came out.
void PoslogImporter::finishDownload(QStringList refused)
{
    downloadTracks.clear();
    const QVector<TelemetryDataPackage> logs = convertTracks(wholeTracks(), moduleDevice, &refused);
    if (!refused.isEmpty())
        emit logsRefused(refused);
    emit recordsLoaded(0, logs);
}

PoslogRecords PoslogImporter::wholeTracks() const
{
    PoslogRecords whole;
    for (const PoslogRecord& track : tracks) {
        if (track.isComplete())
            whole.append(track);
    }
    return whole;
}

// Makes one attempt per pass: slow speed, probe, version, recording off. A failure at any step
// returns false, so the next pass starts again from the slow speed.
bool PoslogImporter::connectAdapter()
{
    if (refusedWithoutPort())
        return false;
    busy = true;
    link.setBaudRate(PoslogLink::SlowBaud);
    busy = false;
    // The clock runs on across passes, so the limit covers all the probes since the first one that
    // went unanswered.
    if (!detectionClock.isValid())
        detectionClock.start();
    busy = true;
    const int probed = link.probe();
    busy = false;
    if (probed != PoslogLink::Ok) {
        // Said again every few seconds while nothing answers.
        if (detectionClock.elapsed() >= timing.loggerDetectionMs) {
            detectionClock.invalidate();
            state = Idle;
            emit error(tr("No Poslog module detected."));
        }
        return false;
    }
    detectionClock.invalidate();

    busy = true;
    const int version = link.GPS_SndReadVersion();
    busy = false;
    if (version != PoslogLink::Ok) {
        emit error(tr("Download error"));
        return false;
    }
    // The version reply has to be evaluated before the next request, because received() then holds
    // another answer.
    emitDevice(link.received());

    busy = true;
    const int recording = link.GPS_SndDisableRecording(RecordingMode);
    busy = false;
    if (recording != PoslogLink::Ok) {
        emit error(tr("Download error"));
        return false;
    }
    return true;
}

void PoslogImporter::emitDevice(const QByteArray& versionReply)
{
    // Shorter replies carry no identity block.
    if (versionReply.size() < MinVersionReply)
        return;
    const auto value = [&versionReply](int offset) {
        return readLittleEndian(reinterpret_cast<const quint8*>(versionReply.constData()) + offset, 2);
    };
    // The id comes in two halves that are not adjacent: a high word of 0x0012 and a low word of
    // 0x3456 give 0x00123456.
    moduleDevice.id = value(IdHighOffset) << 16 | value(IdLowOffset);
    moduleDevice.setName("Poslog");
    moduleDevice.extensions = 0;
    moduleDevice.hw = quint16(value(HardwareOffset));
    moduleDevice.protocol = 1;
    moduleDevice.parentId = 0;
    moduleDevice.parentExtension = 0;
    // The low byte is the minor and the high byte the major number: 0x0105 is version 1.5.
    moduleDevice.versionMinor = quint8(value(VersionOffset) & 0xFF);
    moduleDevice.versionMajor = quint8(value(VersionOffset) >> 8);
    moduleDevice.kind = Device::PoslogLogger;
    emit newDevice(moduleDevice);
}

// Empties the list first, so indexes handed out earlier are void even if the request fails. The
// answer to the request may already hold a header; the others are collected afterwards, up to
// MaxHeaderReplies.
int PoslogImporter::GPS_GetHeads(quint16 count)
{
    tracks.clear();
    tracksAnnounced = false;
    const int result = link.requestHeads(count);
    if (result != PoslogLink::Ok)
        return result;
    parseTrackHeader(count);
    for (int i = 0; i < MaxHeaderReplies; ++i) {
        const int received
            = link.transaction(PoslogPacket(), timing.loggerLongByteMs, timing.loggerLongTotalMs);
        // Silence is tested before the result, because it ends the list, while a damaged answer
        // costs only that one reply.
        if (link.received().isEmpty())
            break;
        if (received != PoslogLink::Ok) {
            qCDebug(lcPoslog).noquote() << QString::asprintf("Read error rv=%d", received);
            continue;
        }
        parseTrackHeader(count);
    }
    return PoslogLink::Ok;
}

void PoslogImporter::parseTrackHeader(quint16 count)
{
    PoslogRecord track;
    if (!PoslogRecord::fromHeader(link.received(), &track) || track.count == 0)
        return;
    // Set before the checks for repeats and size, so it says that the module has tracks, not that
    // one was accepted.
    tracksAnnounced = true;
    // A request sent again after its answer seemed lost is answered twice:
    // the module lists each track once, so a header seen already is a repeat.
    const auto listed = std::find_if(tracks.cbegin(), tracks.cend(), [&track](const PoslogRecord& other) {
        return other.trackNumber == track.trackNumber && other.first == track.first;
    });
    if (listed != tracks.cend()) {
        qCDebug(lcPoslog).noquote() << QString::asprintf(
            "Track %d listed already: a repeated answer", int(track.trackNumber));
        return;
    }
    if (count != 0) {
        const PoslogReply header = PoslogReply::parse(link.received());
        qCDebug(lcPoslog).noquote() << QString::asprintf("Track %3d: %02u/%02u/%04u (%lu items)",
            int(track.trackNumber), unsigned(header.day), unsigned(header.month), 2000u + header.year,
            static_cast<unsigned long>(track.count));
    }
    // The count comes from the module and sizes the track's message list.
    if (track.count > PoslogRecord::MaxMessages) {
        qCWarning(lcPoslog).noquote() << QString::asprintf(
            "Track %d refused: %lu messages, more than the %lu a track may hold", int(track.trackNumber),
            static_cast<unsigned long>(track.count), static_cast<unsigned long>(PoslogRecord::MaxMessages));
        return;
    }
    // The track enters the list without message texts, so it cannot pass for complete before it is
    // downloaded.
    track.clearMessages();
    tracks.append(track);
}

void PoslogImporter::reportProgress(int index)
{
    if (cursor.throttle > 0) {
        --cursor.throttle;
        return;
    }
    // That many passes stay silent after a report: with a value of 3, passes 1, 5 and 9 report.
    cursor.throttle = ProgressPasses;
    const quint32 count = tracks.at(index).count;
    // The missing share is rounded down: 37 of 250 missing is 14 percent, reported as 86. The
    // 64-bit product keeps a large count from overflowing.
    const int percent = count == 0 ? 0 : int(100 - qint64(missingMessages(index)) * 100 / count);
    qCDebug(lcPoslog).noquote() << QString::asprintf(" (%3d%%)", percent);
    setProgressPercent(percent);
}

// Handles one step of the current block: sends its request, or goes on collecting its replies. 0
// means that the round through the track is complete, 1 that another pass is needed.
int PoslogImporter::readMessages(int index)
{
    PoslogRecord& track = tracks[index];
    // A resumed download goes on at the block reached although its messages were cleared; the
    // missing count at the end of the round then brings back the earlier blocks.
    cursor.enter(track.first, track.count);
    const int size = cursor.blockSize(track.count);
    // With first 1000 and 40 messages the blocks start at 1000, 1016 and 1032 and hold 16, 16 and
    // 8 messages.
    const quint32 blockStart = cursor.blockStart();
    // The phase may also be left from a cancelled download of the same track; if nothing more
    // arrives, drainBlock() sets it back and the block is requested.
    if (cursor.phase == PoslogDownloadCursor::Draining)
        return drainBlock(index, blockStart, size);
    if (cursor.phase != PoslogDownloadCursor::Idle) {
        cursor.phase = PoslogDownloadCursor::Idle;
        return 3;
    }

    // Counted before sending, so a request without an answer counts too. RequestsExhausted has to
    // lie outside the soft range, or the limit would merely repeat the step.
    if (!countRequests(index, int(blockStart - quint32(track.first)), size))
        return RequestsExhausted;
    // Each request restarts the clock, so the stall limit measures silence since the last request
    // or progress. Requests that go out but bring nothing are ended by countRequests() instead.
    progressClock.restart();
    // After a failed request the fast speed is set again and the phase stays Idle, so the next
    // pass asks for the same block.
    if (link.GPS_SndReadMemory(blockStart, quint16(size)) != PoslogLink::Ok) {
        const int result = link.setBaudRate(PoslogLink::FastBaud);
        return result != PoslogLink::Ok ? result : 1;
    }
    cursor.phase = PoslogDownloadCursor::Draining;
    return track.placeBlockReply(link.received(), blockStart, size) ? completeBlock(track.count) : 1;
}

// Returns whether the messages from offset on may be requested once more. The offset counts from
// the start of the track. Only messages still empty are counted, so a block read again for one gap
// does not use up the others' requests.
bool PoslogImporter::countRequests(int index, int offset, int size)
{
    const PoslogRecord& track = tracks.at(index);
    for (int i = offset; i < offset + size; ++i) {
        if (!track.messages.at(i).isEmpty())
            continue;
        // A message that never comes, or always comes without its text, would be asked for forever.
        if (messageRequests.at(i) >= MaxMessageRequests) {
            qCWarning(lcPoslog).noquote()
                << QString::asprintf("Track %d: message %d still missing after %d requests",
                       int(track.trackNumber), i, MaxMessageRequests);
            failure = tr("Download error: the Poslog logger did not deliver track %1 completely.")
                          .arg(track.name);
            return false;
        }
        // The counter is a quint8, so MaxMessageRequests must not exceed 255, or the counter would
        // wrap round before reaching it.
        ++messageRequests[i];
    }
    return true;
}

int PoslogImporter::drainBlock(int index, quint32 blockStart, int size)
{
    // At most one block's worth per pass, so a module that keeps talking cannot hold the pass.
    for (int i = 0; i < BlockSize && progressClock.elapsed() < timing.loggerStallMs; ++i) {
        const int received
            = link.transaction(PoslogPacket(), timing.loggerLongByteMs, timing.loggerLongTotalMs);
        if (link.received().isEmpty()) {
            // The rest of the block is not coming: the next pass asks again.
            cursor.phase = PoslogDownloadCursor::Idle;
            return 1;
        }
        if (received == PoslogLink::Ok && tracks[index].placeBlockReply(link.received(), blockStart, size))
            return completeBlock(tracks.at(index).count);
        // Nothing is waiting at the port: the phase stays Draining, and the next pass goes on
        // listening without a new request.
        if (port->bytesAvailable() <= 0)
            return 1;
    }
    return 1;
}

int PoslogImporter::completeBlock(quint32 count)
{
    // 1 is a soft result: the next pass requests the following block.
    return cursor.completeBlock(count) ? 0 : 1;
}

int PoslogImporter::missingMessages(int index) const
{
    if (index < 0 || index >= tracks.size())
        return 0;
    return tracks.at(index).missingMessages();
}

int PoslogImporter::fetchMissingMessage(int index)
{
    PoslogRecord& track = tracks[index];
    const int missing = track.lastMissing();
    if (missing < 0)
        return 0;
    const quint32 position = quint32(track.first) + quint32(missing);
    // Pointing the cursor at the single message makes the next enter() for this track start at
    // block 0. With first 1000 and message 37 missing, start becomes 1037 and no longer matches.
    cursor.start = int(position);
    cursor.block = 0;
    cursor.phase = PoslogDownloadCursor::Idle;
    if (!countRequests(index, missing, 1))
        return RequestsExhausted;
    progressClock.restart();
    if (link.GPS_SndReadMemory(position, 1) == PoslogLink::Ok) {
        // The 0 below says only that an answer came. If the message is still empty, the next pass
        // finds it missing and asks again, up to the request limit.
        track.store(link.received(), position);
        return 0;
    }
    const int result = link.setBaudRate(PoslogLink::FastBaud);
    return result != PoslogLink::Ok ? result : 1;
}

bool PoslogImporter::downloadMoves(int index)
{
    const int missing = missingMessages(index);
    // Only a falling number of missing messages counts as progress; repeated replies do not
    // restart the clock here.
    if (missing < missingAtProgress) {
        missingAtProgress = missing;
        progressClock.restart();
    }
    if (progressClock.elapsed() < timing.loggerStallMs)
        return true;
    const PoslogRecord& track = tracks.at(index);
    qCWarning(lcPoslog).noquote() << QString::asprintf(
        "Track %d: no progress for %d ms", int(track.trackNumber), timing.loggerStallMs);
    failure = tr("Download error: the Poslog logger made no progress with track %1 for %2 seconds.")
                  .arg(track.name)
                  .arg(timing.loggerStallMs / 1000);
    stalled = true;
    return false;
}

QVector<TelemetryDataPackage> PoslogImporter::convertTracks(
    const PoslogRecords& tracks, const Device& module, QStringList* refused)
{
    QVector<TelemetryDataPackage> logs;
    // The name may fill its array without a terminating zero, so the length is bounded by the
    // array size.
    const QString moduleName = QString::fromLatin1(module.name, int(qstrnlen(module.name, Device::NameSize)));
    for (const PoslogRecord& track : tracks) {
        QByteArray text = track.joinedMessages();
        if (text.isEmpty())
            continue;
        QBuffer buffer(&text);
        buffer.open(QIODevice::ReadOnly | QIODevice::Text);
        TelemetryData collector;
        collector.loadingStarted();
        TelemetryDataPackage& package = collector.package();
        package.sensors().append(TelemetrySensor(module.id, moduleName));
        storeDeviceName(module.id, moduleName);
        // The reference points into the package's sensor list, so no sensor may be appended while
        // it is in use.
        TelemetrySensor& sensor = package.sensors().last();

        NmeaInfoSourceLoader reader(&buffer);
        bool first = true;
        int64_t earliest = 0;
        int64_t firstFix = 0;
        // Counts rejected sentences too, because the impulses are matched to the sentences by
        // position.
        for (int sentence = 0; reader.hasData(); ++sentence) {
            const NmeaPositionInfo fix = reader.readPosition();
            const bool accepted
                = fix.time >= 0 && fix.info.coordinate().isValid() && fix.info.timestamp().time().isValid();
            if (accepted) {
                // A dated fix may place the clock behind the fix before it:
                // the track starts at its earliest fix.
                if (first)
                    firstFix = fix.time;
                // Fixes at 5000, 3000 and 9000 ms give firstFix 5000 and earliest 3000, so the
                // package date becomes the header date less 2000 ms.
                earliest = first ? fix.time : std::min(earliest, fix.time);
                first = false;
                sensor.addGPSPosition(fix);
            }
            // Added with the first sentence, accepted or not, so the variable exists before a
            // value is stored through varByParam() below.
            if (!sensor.findVar(ImpulseParam)) {
                sensor.addVar(varWithStoredDefaults(
                                  module.id, ImpulseParam, QStringLiteral("Impulse"), QStringLiteral("ms")),
                    false);
            }
            // A rejected sentence has no time to give its impulse.
            const int impulse = sentence < track.impulses.size() ? track.impulses.at(sentence) / 8 : 0;
            // The integer division turns a raw value of 20 into 2 and one below 8 into 0, which is
            // left out just like a missing impulse.
            if (accepted && impulse > 0)
                sensor.varByParam(ImpulseParam)->addValue(TelemetryValue(1, 3, impulse, fix.time), false);
        }
        // A log without a position is no track: it would reach the library empty.
        if (first) {
            refused->append(tr("Track %1 holds no valid GPS fix.").arg(track.name));
            continue;
        }
        package.setFirstTimestamp(earliest);
        package.setName(track.name);
        // The header dates the track by its first fix; the log's date is its start.
        package.setDate(track.date.addMSecs(earliest - firstFix));
        collector.loadingFinished(true);
        logs.append(collector.package());
    }
    return logs;
}
