#include "online/ReplyRelay.h"

#include "core/AppConfig.h"

#include <QCoreApplication>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QThread>

namespace {

QMutex networkLock;
QThread* networkRunning = nullptr;
// Lives on the network thread, so that its end comes after every call queued there before.
QObject* networkAnchor = nullptr;

void endNetworkThread()
{
    QMutexLocker locker(&networkLock);
    if (!networkRunning)
        return;
    QMetaObject::invokeMethod(networkAnchor, [] { QThread::currentThread()->quit(); }, Qt::QueuedConnection);
    // Relays dropped meanwhile go as the thread ends, with their managers.
    networkRunning->wait();
    delete networkAnchor;
    delete networkRunning;
    networkAnchor = nullptr;
    networkRunning = nullptr;
}

QThread* networkThread()
{
    QMutexLocker locker(&networkLock);
    if (!networkRunning) {
        networkRunning = new QThread;
        networkRunning->setObjectName(QStringLiteral("Network"));
        networkRunning->moveToThread(QCoreApplication::instance()->thread());
        networkAnchor = new QObject;
        networkAnchor->moveToThread(networkRunning);
        networkRunning->start();
        // Ended while the application object goes, before main returns.
        qAddPostRoutine(endNetworkThread);
    }
    return networkRunning;
}

} // namespace

ReplyRelay::ReplyRelay(QNetworkAccessManager* shared)
    : shared(shared)
{
}

ReplyRelay* ReplyRelay::forThisThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) {
        QNetworkAccessManager* program = AppConfig::instance().network;
        return new ReplyRelay(program && program->thread() == QThread::currentThread() ? program : nullptr);
    }
    auto* relay = new ReplyRelay(nullptr);
    relay->moveToThread(networkThread());
    return relay;
}

void ReplyRelay::begin(const QUrl& url)
{
    QMetaObject::invokeMethod(this, [this, url] {
        if (!shared && !own)
            own = new QNetworkAccessManager(this);
        reply = (shared ? shared : own)->get(QNetworkRequest(url));
        // A reply that ends at once must not report before the handlers are in place.
        reply->blockSignals(true);
        connect(reply, &QNetworkReply::errorOccurred, this, [this] { emit failed(reply->errorString()); });
        connect(reply, &QNetworkReply::readyRead, this, &ReplyRelay::onReadyRead);
        connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
            if (reply->isRunning())
                emit progressed(received, total);
        });
        connect(reply, &QNetworkReply::metaDataChanged, this,
            [this] { emit announced(reply->header(QNetworkRequest::ContentLengthHeader)); });
        connect(reply, &QNetworkReply::finished, this, &ReplyRelay::onFinished);
        if (reply->isFinished()) {
            if (reply->error() != QNetworkReply::NoError)
                emit failed(reply->errorString());
            else if (reply->isReadable() && reply->bytesAvailable() > 0)
                onReadyRead();
            onFinished();
        }
        reply->blockSignals(false);
    });
}

void ReplyRelay::abort()
{
    QMetaObject::invokeMethod(this, [this] { abortIfRunning(); });
}

void ReplyRelay::drop()
{
    QMetaObject::invokeMethod(this, [this] {
        blockSignals(true);
        abortIfRunning();
        if (reply)
            reply->deleteLater();
        deleteLater();
    });
}

void ReplyRelay::onReadyRead()
{
    emit arrived(reply->readAll());
}

void ReplyRelay::onFinished()
{
    disconnect(reply, nullptr, this, nullptr);
    emit ended(reply->error() == QNetworkReply::NoError, reply->attribute(QNetworkRequest::HttpStatusCodeAttribute),
        reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
}

void ReplyRelay::abortIfRunning()
{
    // A failed reply ends by itself: aborted before it has, Qt reports its
    // error a second time and warns.
    if (reply && !reply->isFinished() && reply->error() == QNetworkReply::NoError)
        reply->abort();
}
