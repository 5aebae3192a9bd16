#pragma once

#include "devices/definitions/DevParamMap.h"
#include "devices/definitions/DeviceSettings.h"

#include <QObject>
#include <QString>

class DeviceStruct;

// The read and write cycle of the bus device that a configuration window has
// open (the active device). Once per bus pass, before the scheduler, it takes
// the read and write answers of the bus engine, reads every readable
// parameter that is not loaded yet, re-reads what is due, writes what the
// window changed until the device echoes it, and reports changed parameters
// and the progress. It lives in the serial worker and runs in the serial
// thread; the worker holds its mutex around every call, because the bus
// engine's queue is shared with the getters of other threads.
class ParamCycle : public QObject
{
    Q_OBJECT

public:
    static constexpr int ReadAttemptLimit = 10;
    static constexpr int AnswerBudget = 22;
    static constexpr int SmallAnswerBudget = 20; // after a device answered with almost nothing
    static constexpr int RebuildMs = 1000;
    static constexpr int RetryMs = 100;
    static constexpr quint8 MaxSends = 15;

    explicit ParamCycle(DeviceStruct& bus, QObject* parent = nullptr);

    bool isActive() const { return activeAddress != 0; }
    // A definition with address 0 stops the cycle; the same address again
    // only takes the definition's parameters and page items.
    void setActiveDevice(const DeviceSettings& properties);
    // Values to write, matched by address. Only an entry that carries a
    // loaded value is written; anything else is refused and logged.
    void write(const DevParamVector& params);
    // Queues one command write to the active device: 0 queued, 1 refused.
    int execCommand(int paramAddr, int value, int size);
    // One step, with the milliseconds since the last one.
    void run(qint16 elapsedMs);
    // Ends the cycle and reports the message as its failure.
    void stop(const QString& message);

signals:
    // Copies of the parameters that changed, with DevParamMap::Changed set;
    // a copy with DevParamMap::ReadFailed was given up unread.
    void valuesLoaded(DevParamVector params);
    // An answer named an address that is no parameter: a command was executed.
    void commandConfirmed(int addr);
    // The cycle stopped.
    void failed(QString message);

private:
    enum Status
    {
        Running = 0,
        Disconnected = 1,
        ReadError = 2,
        WriteError = 3
    };

    int budget() const { return smallAnswerBudget ? SmallAnswerBudget : AnswerBudget; }
    // Queues the requests of one pass: first reads, else re-reads, else writes.
    void buildRequests();
    // True when anything was put into a request or building must end.
    bool buildFirstReads();
    bool buildReReads();
    void buildWrites();
    bool queueRead(const quint8* items, int length);
    // Takes and merges the device's answer of that type ('W' read, 'T' write);
    // an answer with an error status sets status to failure instead.
    bool applyAnswer(char type, int failure, int* status);
    void giveUp(DevParamMap& param);
    void mergeParamAnswers(const quint8* items, int length, bool verify);
    void reportParamValues();

    DeviceStruct& bus;
    DeviceSettings activeDevice;
    quint32 activeAddress = 0;
    bool smallAnswerBudget = false;
    qint32 cycleCountdownMs = 0;
    bool writePending = false;
    bool gaveUp = false; // a parameter was given up in this pass
};
