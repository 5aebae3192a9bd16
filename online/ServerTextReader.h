#pragma once

#include "online/ServerText.h"

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QThreadPool>
#include <QVector>

#include <atomic>
#include <functional>
#include <memory>

// Reads text from servers for the windows (ServerText), and what else a
// window must not read on its own thread, on threads of its own. It is one
// of the program's services, made with them and ended before the program
// ends (end()): what waits is dropped and what runs is waited for, so that no
// reading runs while the program takes down what it uses.
//
// A reading is wanted only by the requester that asked for it (a window, a
// viewer's loader), and only until that requester asks for a newer one: a
// reading that is no longer wanted, or whose requester is gone, is dropped
// when its turn comes, before it runs, and what one that ran gives is then
// dropped too. So a key held down a list costs the reader one text at a time,
// not one for each entry passed. At most MaxWaiting readings wait; one asked
// for past them is refused.
class ServerTextReader : public QObject
{
    Q_OBJECT

public:
    // The readings' own threads: the global pool waits on pictures' decoders
    // for many seconds, and a reading must not wait behind them.
    static constexpr int Threads = 2;
    static constexpr int MaxWaiting = 64;

    // Whether a reading replaces the requester's readings asked for before,
    // or is one of several that the requester wants at once, which drop()
    // drops together.
    enum class Turn
    {
        Replaces,
        Beside
    };

    ServerTextReader();
    // Ends the reader.
    ~ServerTextReader() override;

    // work runs on a thread of the reader's, unless it is no longer wanted
    // when its turn comes, and returns what is then done in requester's
    // thread, unless by then it is no longer wanted. False, and nothing is
    // run, when MaxWaiting readings wait or the reader has ended.
    bool run(
        QObject* requester, const std::function<std::function<void()>()>& work, Turn turn = Turn::Replaces);

    // Reads the texts, cut to what they show (Limits::inputBytes) before they
    // wait, then calls done in requester's thread with what is shown of each,
    // in order, unless it is no longer wanted. When the reading takes longer
    // than ServerText::deadlineMs(), done gets, for each, a line saying so, and
    // what the reading gives later is dropped; when it is refused, a line
    // saying why.
    void read(QObject* requester, const QVector<ServerText::Request>& requests,
        const std::function<void(const QVector<ServerText::Shown>& shown)>& done, Turn turn = Turn::Replaces);

    // No reading that requester asked for until now is wanted any more.
    void drop(QObject* requester);

    // Drops what waits and waits for what runs; nothing is run after.
    void end();

    // Why a reading is refused while MaxWaiting readings wait.
    static QString refusal();

private:
    // A reading's place among its requester's: it is wanted while the
    // requester's count of turns stands where it stood when it was asked for.
    struct Ticket
    {
        std::shared_ptr<std::atomic<quint64>> turns;
        quint64 asked = 0;
        bool wanted() const { return *turns == asked; }
    };
    Ticket ticket(QObject* requester, Turn turn);
    bool queue(QObject* requester, const Ticket& ticket, const std::function<std::function<void()>()>& work);

    QThreadPool threads;
    QMutex lock;
    QHash<QObject*, std::shared_ptr<std::atomic<quint64>>> requesters;
    std::atomic<int> waiting { 0 };
    std::atomic<bool> ended { false };
};
