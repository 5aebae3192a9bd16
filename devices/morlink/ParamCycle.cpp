/*
 * Keeps the parameters of one selected device in step with the bus. Each run() takes stored
 * answers from the engine, merges them into the parameter list, queues the next requests and
 * reports changed values. Flags on each parameter record what is still to be read, written or
 * reported, so a request that was refused or lost is simply built again. First reads come before
 * re-reads and writes, and waiting writes hold re-reads back. A lost device or an error answer
 * ends the cycle until a device is selected again.
 */
#include "devices/morlink/ParamCycle.h"

#include "core/Checksum.h"
#include "devices/base/BusLog.h"
#include "devices/base/Device.h"
#include "devices/base/ProgressPercent.h"
#include "devices/morlink/DeviceStruct.h"
#include "devices/morlink/MorlinkPacket.h"

namespace {

constexpr int RunHeadSize = 3; // u16 address, u8 byte count

// Groups parameters at consecutive addresses into runs of one request.
// Reads count 3 bytes and the values per run against the answer's budget;
// writes carry the values themselves.
class RequestBuilder
{
public:
    explicit RequestBuilder(bool withValues)
        : withValues(withValues)
    {
    }

    const quint8* items() const { return bytes; }
    int length() const { return used; }
    bool isEmpty() const { return used == 0; }
    void endRun() { runHead = -1; }
    void clear()
    {
        used = 0;
        cost = 0;
        runHead = -1;
    }

    // False when the parameter fits neither the current run nor a new one.
    bool add(const DevParamMap& param, int budget)
    {
        // Two 2-byte parameters at 10 and 12 share one run: 0A 00 04, cost 3 + 2 + 2 = 7. A 4-byte
        // one at 20 opens a second run and brings the cost to 14.
        const bool joins = runHead >= 0 && param.address == nextAddress && cost + param.size <= budget;
        if (!joins) {
            if (cost + RunHeadSize + param.size > budget)
                return false;
            runHead = used;
            bytes[used++] = quint8(param.address & 0xFF);
            bytes[used++] = quint8(param.address >> 8);
            bytes[used++] = 0;
            cost += RunHeadSize;
        }
        // The count in the run's head grows with each parameter that joins.
        bytes[runHead + 2] = quint8(bytes[runHead + 2] + param.size);
        nextAddress = param.address + param.size;
        cost += param.size;
        if (withValues) {
            for (int i = 0; i < param.size; ++i)
                bytes[used++] = quint8(quint32(param.value) >> (8 * i));
        }
        return true;
    }

private:
    const bool withValues;
    quint8 bytes[MorlinkPacket::MaxReadItems] = {};
    // For writes used equals cost; for reads it stays below, as values are counted but not stored.
    // The budget must therefore not exceed the size of bytes.
    int used = 0;
    int cost = 0;
    // Index of the open run's head in bytes; -1 makes the next parameter start a new run.
    int runHead = -1;
    int nextAddress = 0;
};

// Compares least significant byte first: 0x1234 matches 34 12 at size 2. The size must not exceed
// 4, the width of stored.
bool sameBytes(quint32 stored, const quint8* echo, int size)
{
    for (int i = 0; i < size; ++i) {
        if (quint8(stored >> (8 * i)) != echo[i])
            return false;
    }
    return true;
}

} // namespace

// The engine is held by reference and must outlive this object.
ParamCycle::ParamCycle(DeviceStruct& engine, QObject* parent)
    : QObject(parent)
    , bus(engine)
{
}

void ParamCycle::setActiveDevice(const DeviceSettings& properties)
{
    // The same device only gets a new parameter list: the queue stays, so requests under way can
    // still be answered. Progress drops to 0 if a readable value is still missing.
    if (properties.address == activeAddress) {
        activeDevice.params = properties.params;
        activeDevice.items = properties.items;
        activeDevice.buildParamIndex();
        for (int i = 0; i < activeDevice.params.count(); ++i) {
            const DevParamMap& param = activeDevice.params[i];
            if (param.has(DevParamMap::Readable) && !param.has(DevParamMap::Loaded)) {
                setProgressPercent(0);
                break;
            }
        }
        return;
    }
    activeDevice.clear();
    // Requests and stored answers of the previous device go, while the device list stays.
    bus.reset(false);
    activeAddress = properties.address;
    setProgressPercent(activeAddress == 0 ? 100 : 0);
    qCDebug(lcBus).noquote() << "Reload request" << QString::number(activeAddress, 16).toUpper();
    if (activeAddress != 0)
        activeDevice = properties;
}

// Stores the new values locally and flags them; buildWrites() sends them on a later run. The
// WriteRequested flag stays until an answer confirms the value, and addresses the active device
// does not have are skipped.
void ParamCycle::write(const DevParamVector& params)
{
    bool matched = false;
    for (const DevParamMap& given : params) {
        DevParamMap* target = activeDevice.findParamByAddress(given.address);
        if (!target)
            continue;
        // Never a stand-in value: what was not read, or does not match the
        // parameter's kind, is not written at all.
        const bool floatFits = given.has(DevParamMap::Float) && given.size == 4 && target->size == 4;
        if (!given.has(DevParamMap::Loaded) || (target->has(DevParamMap::Float) && !floatFits)) {
            qCWarning(lcBus).noquote() << "Write refused for address" << given.address << "(no valid value)";
            continue;
        }
        if (target->has(DevParamMap::Float))
            target->value = given.value;
        else
            target->storeBytes(quint32(given.intValue()));
        // The value is known from now on: a first read still to come, or one
        // already on the bus, must not replace it.
        target->set(DevParamMap::Loaded);
        target->set(DevParamMap::WriteRequested);
        matched = true;
    }
    if (!matched || activeAddress == 0)
        return;
    // Makes the next run build requests at once, while writePending holds re-reads back until the
    // writes are through.
    cycleCountdownMs = 0;
    writePending = true;
    if (params.size() > 1)
        setProgressPercent(0);
}

// Queues one write directly, past the parameter list, and returns 0 when it is queued and 1 when
// refused. Address 0x1234, value 5 and size 2 give 34 12 02 05 00. For an address outside the
// list, the write answer leads to commandConfirmed.
int ParamCycle::execCommand(int paramAddr, int value, int size)
{
    if (activeAddress == 0 || size < 1 || size > 4)
        return 1;
    quint8 items[RunHeadSize + 4];
    items[0] = quint8(paramAddr & 0xFF);
    items[1] = quint8((paramAddr >> 8) & 0xFF);
    items[2] = quint8(size);
    for (int i = 0; i < size; ++i)
        items[RunHeadSize + i] = quint8(quint32(value) >> (8 * i));
    if (!bus.queueWrite(items, quint8(RunHeadSize + size), activeAddress, MaxSends, MorlinkPacket::WriteMode))
        return 1;
    cycleCountdownMs = 0;
    return 0;
}

// Answers are merged before requests are built, so a value that has just arrived is not asked for
// again in the same pass.
void ParamCycle::run(qint16 elapsedMs)
{
    if (activeAddress == 0)
        return;
    // An error answer below overwrites this status; when both kinds fail, the write error wins
    // because it is applied last.
    int status = bus.deviceState(activeAddress) == Device::Present ? Running : Disconnected;
    gaveUp = false;
    const bool readAnswered = applyAnswer(MorlinkPacket::Read, ReadError, &status);
    // The call stands left of the || so that the write answer is taken even when a read was
    // answered too.
    const bool answered = applyAnswer(MorlinkPacket::Write, WriteError, &status) || readAnswered;

    const bool due = activeDevice.updateRefresh(elapsedMs);
    if (status == Running) {
        if (due || cycleCountdownMs <= 0) {
            cycleCountdownMs = RebuildMs;
            buildRequests();
        } else {
            cycleCountdownMs -= elapsedMs;
        }
    }

    switch (status) {
    case Disconnected:
        return stop(tr("Morlink: Device disconnected"));
    case ReadError:
        return stop(tr("Morlink: Error reading device"));
    case WriteError:
        return stop(tr("Morlink: Error writing device"));
    default:
        if (answered || gaveUp)
            reportParamValues();
    }
}

// Takes at most one stored answer of the type. A nonzero device status goes into status as the
// failure and nothing is merged; the result is true only for a merged answer.
bool ParamCycle::applyAnswer(char type, int failure, int* status)
{
    quint8 answer[MorlinkPacket::MaxSize];
    quint8 length = 0;
    quint8 answerStatus = 0;
    if (!bus.takeAnswer(type, activeAddress, answer, &length, &answerStatus))
        return false;
    if (answerStatus != 0) {
        *status = failure;
        return false;
    }
    mergeParamAnswers(answer, length, type == MorlinkPacket::Write);
    // Lets the same run() build the next request without waiting for the countdown.
    cycleCountdownMs = 0;
    return true;
}

void ParamCycle::stop(const QString& message)
{
    // Clears the queue and address before the signal, so a receiver that selects a device at once
    // does not have its choice undone. With address 0, run() does nothing.
    bus.reset(false);
    activeDevice.clear();
    activeAddress = 0;
    emit failed(message);
}

void ParamCycle::buildRequests()
{
    // True while first reads are outstanding, even if the queue refused them, so nothing else is
    // built before loading ends.
    if (buildFirstReads())
        return;
    if (!writePending && buildReReads())
        return;
    buildWrites();
}

bool ParamCycle::queueRead(const quint8* items, int length)
{
    if (bus.queueRead(items, quint8(length), activeAddress, MaxSends))
        return true;
    // Refused, for instance because a read for this address is still queued. The flags are
    // unchanged, so the same parameters are tried again after RetryMs.
    cycleCountdownMs = RetryMs;
    return false;
}

void ParamCycle::giveUp(DevParamMap& param)
{
    // It counts as complete, so loading can finish, but the window learns
    // that its value is missing instead of taking it for read.
    param.set(DevParamMap::Readable, false);
    // Keeps buildWrites() and the count of pending writes from waiting for this parameter.
    param.set(DevParamMap::Writable, false);
    param.set(DevParamMap::Cyclic);
    param.flags2 |= DevParamMap::ReadFailed;
    param.set(DevParamMap::Changed);
    // Makes run() report the change although no answer came.
    gaveUp = true;
    qCWarning(lcBus).noquote() << "Parameter" << param.paramId << "at address" << param.address
                               << "did not answer" << ReadAttemptLimit << "reads; given up";
}

bool ParamCycle::buildFirstReads()
{
    RequestBuilder request(false);
    bool putAny = false;
    // The index advances inside the body, because a parameter that did not fit must be tried again
    // with an empty request.
    for (int i = 0; i < activeDevice.params.count();) {
        DevParamMap& param = activeDevice.params[i];
        if (param.has(DevParamMap::Loaded) || !param.has(DevParamMap::Readable)) {
            request.endRun();
            ++i;
            continue;
        }
        // Counts attempts when a request is being built, not when an answer fails to arrive.
        if (++param.readAttempts > ReadAttemptLimit) {
            giveUp(param);
            request.endRun();
            ++i;
            continue;
        }
        if (request.add(param, budget())) {
            putAny = true;
            ++i;
            continue;
        }
        // Full: the request goes, and this parameter starts the next one.
        if (!queueRead(request.items(), request.length()))
            return true;
        request.clear();
    }
    if (!request.isEmpty())
        queueRead(request.items(), request.length());
    return putAny;
}

bool ParamCycle::buildReReads()
{
    RequestBuilder request(false);
    bool putAny = false;
    for (int i = 0; i < activeDevice.params.count(); ++i) {
        const DevParamMap& param = activeDevice.params[i];
        if (!param.has(DevParamMap::ReadRequested)) {
            request.endRun();
            continue;
        }
        if (!request.add(param, budget())) {
            // One request per call: the remaining parameters keep ReadRequested and are picked up
            // by a later build.
            queueRead(request.items(), request.length());
            return true;
        }
        putAny = true;
    }
    if (!request.isEmpty())
        queueRead(request.items(), request.length());
    return putAny;
}

void ParamCycle::buildWrites()
{
    RequestBuilder request(true);
    for (int i = 0; i < activeDevice.params.count(); ++i) {
        const DevParamMap& param = activeDevice.params[i];
        // A skipped parameter also ends the run, so a run holds only neighbouring entries of the
        // list.
        if (!param.has(DevParamMap::Loaded) || !param.has(DevParamMap::Writable)
            || !param.has(DevParamMap::WriteRequested)) {
            request.endRun();
            continue;
        }
        // What does not fit keeps WriteRequested and goes out in a later request.
        if (!request.add(param, budget()))
            break;
    }
    if (request.isEmpty())
        return;
    // The result can be ignored: only a matching answer clears WriteRequested, so a refused write
    // is built again after RetryMs.
    bus.queueWrite(
        request.items(), quint8(request.length()), activeAddress, MaxSends, MorlinkPacket::WriteMode);
    cycleCountdownMs = RetryMs;
}

// Walks runs of address, count and values, as the requests group them. With verify set the values
// are the device's echo of a write and are only compared; otherwise they are stored.
void ParamCycle::mergeParamAnswers(const quint8* items, int length, bool verify)
{
    if (length <= 2) {
        smallAnswerBudget = true;
        return;
    }
    bool applied = false;
    int position = 0;
    while (position + RunHeadSize <= length) {
        int address = items[position] | items[position + 1] << 8;
        const int count = items[position + 2];
        position += RunHeadSize;
        // The count comes from the device: never read past its item or the answer.
        const int end = qMin(position + count, length);
        while (position < end) {
            DevParamMap* param = activeDevice.findParamByAddress(address);
            if (!param) {
                // An address outside the list is taken as the answer to a command, and the rest of
                // the answer is left unread.
                emit commandConfirmed(address);
                return;
            }
            // A parameter cut off by the end of its run is skipped along with the rest of that
            // run.
            if (position + param->size > end) {
                position = end;
                break;
            }
            const quint8* bytes = items + position;
            const quint32 received = readLittleEndian(bytes, param->size);
            const bool standardSize = param->size == 1 || param->size == 2 || param->size == 4;
            if (!verify && param->has(DevParamMap::WriteRequested)) {
                // What the device held before a value waiting to be written
                // neither replaces that value nor reaches the window.
                param->set(DevParamMap::Loaded);
                param->set(DevParamMap::ReadRequested, false);
            } else if (!verify) {
                if (standardSize)
                    param->storeBytes(received);
                else
                    param->value = 0;
                // Only a first load or a requested re-read is reported.
                if (!param->has(DevParamMap::Loaded) || param->has(DevParamMap::ReadRequested))
                    param->set(DevParamMap::Changed);
                param->set(DevParamMap::Loaded);
                param->set(DevParamMap::ReadRequested, false);
                // A late answer also lifts the mark set by giveUp().
                param->flags2 &= quint8(~DevParamMap::ReadFailed);
            } else if (!standardSize || sameBytes(quint32(param->value), bytes, param->size)) {
                param->set(DevParamMap::WriteRequested, false);
                param->set(DevParamMap::Changed);
            }
            applied = true;
            position += param->size;
            address += param->size;
        }
    }
    if (!applied)
        smallAnswerBudget = true;
}

// Collects the changed parameters, emits them once and derives the progress from the flags.
void ParamCycle::reportParamValues()
{
    DevParamVector result;
    int done = 0;
    int writable = 0;
    int pending = 0;
    const int count = activeDevice.params.count();
    for (int i = 0; i < count; ++i) {
        DevParamMap& param = activeDevice.params[i];
        if (param.has(DevParamMap::Changed)) {
            result.append(param);
            param.set(DevParamMap::Changed, false);
        }
        done += param.has(DevParamMap::Loaded) || param.has(DevParamMap::Cyclic);
        writable += param.has(DevParamMap::Writable);
        pending += param.has(DevParamMap::Writable) && param.has(DevParamMap::WriteRequested);
    }
    if (!result.isEmpty())
        emit valuesLoaded(result);
    if (pending > 0) {
        // With 8 writable parameters and 2 pending this gives 75. A pending one is also writable,
        // so the divisor is not zero.
        setProgressPercent((writable - pending) * 100 / writable);
        return;
    }
    // No write is waiting any more, so re-reads may run again.
    writePending = false;
    // 3 of 4 done gives 75; with no parameters, or nothing new to report, the progress is 100.
    setProgressPercent(count > 0 && !result.isEmpty() ? done * 100 / count : 100);
}
