#pragma once

#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariant>

class QNetworkAccessManager;

// One GET of an address, made by a network manager on a thread that outlives the manager, with what
// the reply tells passed on as values. Qt's manager starts a thread of its own, whose end it waits
// for only a while when it goes; a thread that answers slowly (a hostile status line) is then
// deleted by the manager's thread once it has ended, so that thread must still run. A downloader on
// the window's thread has its relay there, with the program's manager; one on a thread that ends
// with its job (a transmitter step) has it on the network thread, which runs until the application
// object goes, and hears it through queued calls: no reply is touched off its own thread.
class ReplyRelay : public QObject
{
    Q_OBJECT

public:
    // A relay for a downloader of the calling thread, placed as above.
    static ReplyRelay* forThisThread();

    // Asks for the address on the relay's thread; what follows comes as signals, ended() last.
    void begin(const QUrl& url);
    // Aborts the reply if it still runs; it then fails as an aborted one and ends.
    void abort();
    // Says nothing more and goes, aborting a reply that still runs.
    void drop();

signals:
    // The answer's announced length, when its head has come.
    void announced(QVariant length);
    void arrived(QByteArray data);
    // Progress of a reply that still runs.
    void progressed(qint64 received, qint64 total);
    // Qt's words for a failed reply.
    void failed(QString words);
    // The reply ended; its status line is the final one.
    void ended(bool succeeded, QVariant status, QString reason);

private:
    explicit ReplyRelay(QNetworkAccessManager* shared);

    void onReadyRead();
    void onFinished();
    void abortIfRunning();

    QNetworkAccessManager* shared = nullptr;
    QNetworkAccessManager* own = nullptr;
    QPointer<QNetworkReply> reply;
};
