/*
 * Runs readings on a small thread pool and brings their results back to the thread of the object
 * that asked. A request takes a ticket, which notes its requester's turn count; once the count
 * moves on, the reading is dropped, and this is checked both before it runs and before its result
 * is used. read() uses the same queue as run() and adds a timer, so that a late or refused reading
 * is answered by a line in place of each text.
 */
#include "online/ServerTextReader.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QMutexLocker>
#include <QPointer>
#include <QTimer>
#include <QtConcurrent>

ServerTextReader::ServerTextReader()
{
    threads.setMaxThreadCount(Threads);
}

ServerTextReader::~ServerTextReader()
{
    end();
}

ServerTextReader::Ticket ServerTextReader::ticket(QObject* requester, Turn turn)
{
    // The lock guards the table alone. The counts are atomic and shared, so a ticket is checked on
    // a worker thread without the lock and outlives the table's entry.
    QMutexLocker locked(&lock);
    auto& turns = requesters[requester];
    if (!turns) {
        turns = std::make_shared<std::atomic<quint64>>(0);
        // A requester that is gone wants nothing.
        connect(
            requester, &QObject::destroyed, this,
            [this, requester] {
                // drop() takes the same lock, which is not recursive, so it must have returned
                // before the lock is taken here.
                drop(requester);
                QMutexLocker gone(&lock);
                requesters.remove(requester);
            },
            Qt::DirectConnection);
    }
    // With the count at 3, Beside gives tickets for 3; a Replaces then moves it to 4, and those
    // tickets are no longer wanted.
    return { turns, turn == Turn::Replaces ? ++*turns : turns->load() };
}

void ServerTextReader::drop(QObject* requester)
{
    QMutexLocker locked(&lock);
    const auto found = requesters.constFind(requester);
    if (found != requesters.constEnd())
        ++*found.value();
}

bool ServerTextReader::run(QObject* requester, const std::function<std::function<void()>()>& work, Turn turn)
{
    return queue(requester, ticket(requester, turn), work);
}

bool ServerTextReader::queue(
    QObject* requester, const Ticket& ticket, const std::function<std::function<void()>()>& work)
{
    if (ended || waiting >= MaxWaiting)
        return false;
    const auto then = std::make_shared<std::function<void()>>();
    ++waiting;
    // A child of the requester, so that nothing is done once the requester is gone.
    auto* watcher = new QFutureWatcher<void>(requester);
    // Connected before the future is set, so that the end of a very short reading is not missed.
    connect(watcher, &QFutureWatcherBase::finished, requester, [watcher, ticket, then] {
        watcher->deleteLater();
        if (*then && ticket.wanted())
            (*then)();
    });
    watcher->setFuture(QtConcurrent::run(&threads, [this, ticket, then, work] {
        // Given back first, wanted or not, so that a dropped reading frees its place among the
        // MaxWaiting.
        --waiting;
        if (ticket.wanted())
            *then = work();
    }));
    return true;
}

void ServerTextReader::read(QObject* requester, const QVector<ServerText::Request>& requests,
    const std::function<void(const QVector<ServerText::Shown>& shown)>& done, Turn turn)
{
    // Only what is read waits: the rest of a text is let go here.
    QVector<ServerText::Request> input;
    input.reserve(requests.size());
    for (const ServerText::Request& request : requests)
        input.append(ServerText::inputOf(request));
    const int count = input.size();
    const Ticket asked = ticket(requester, turn);
    // Answered once: by the reading, or by the deadline's line.
    const auto answered = std::make_shared<bool>(false);
    auto* deadline = new QTimer(requester);
    deadline->setSingleShot(true);
    const QPointer<QTimer> timer(deadline);
    const bool queued = queue(requester, asked, [input, answered, timer, done] {
        QVector<ServerText::Shown> shown;
        shown.reserve(input.size());
        for (const ServerText::Request& request : input)
            shown.append(ServerText::read(request));
        return std::function<void()>([shown, answered, timer, done] {
            if (timer)
                timer->deleteLater();
            if (!*answered) {
                *answered = true;
                done(shown);
            }
        });
    });
    if (!queued) {
        deadline->deleteLater();
        // Put off to the event loop, so that done is not called from inside read().
        QTimer::singleShot(0, requester, [done, count] {
            done(QVector<ServerText::Shown>(count, { ServerText::line(refusal()), QString() }));
        });
        return;
    }
    // A reading that does not end in time goes on on its thread, bounded by
    // what it reads, and what it gives is dropped.
    const int allowed = ServerText::deadlineMs();
    connect(deadline, &QTimer::timeout, requester, [deadline, answered, asked, done, allowed, count] {
        // A dropped reading's result is never run, so its timer is removed here.
        deadline->deleteLater();
        if (*answered || !asked.wanted())
            return;
        *answered = true;
        done(QVector<ServerText::Shown>(
            count, { ServerText::line(ServerText::cutLine(ServerText::Cut::Late, allowed)), QString() }));
    });
    // The time runs from the request, so waiting in the queue counts too.
    deadline->start(allowed);
}

void ServerTextReader::end()
{
    // Set first, so that queue() refuses new work before the pool is emptied and waited for.
    ended = true;
    threads.clear();
    threads.waitForDone();
}

QString ServerTextReader::refusal()
{
    return QCoreApplication::translate("ServerTextReader", "Not shown: %1 texts are waiting to be read.")
        .arg(MaxWaiting);
}
