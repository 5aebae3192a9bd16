#include "online/AbstractDownloader.h"

#include "core/ServerLine.h"
#include "online/DownloadLimits.h"
#include "online/OnlineLog.h"
#include "online/ReplyRelay.h"
#include "online/UpdateServer.h"

#include <QIODevice>

AbstractDownloader::AbstractDownloader(const QUrl& url, QObject* parent)
    : QObject(parent)
    , url(url)
{
    inactivity.setInterval(InactivityTimeoutMs);
    connect(&inactivity, &QTimer::timeout, this, &AbstractDownloader::onInactivity);
}

AbstractDownloader::~AbstractDownloader()
{
    releaseReply();
}

void AbstractDownloader::start()
{
    // The error of an earlier run of this downloader is not this run's.
    errorText.clear();
    resetState();
    // Catalogues name where a file comes from; only the web is allowed.
    if (!UpdateServer::isWebUrl(url)) {
        getOutputDevice()->close();
        reportError(tr("Only http and https downloads are allowed: %1").arg(shownUrl()));
        end();
        return;
    }
    const QString refusal = openOutput();
    if (!refusal.isEmpty()) {
        reportError(refusal);
        end();
        return;
    }

    inactivity.start();
    releaseReply();
    abortReason.clear();
    finishedFlag = false;
    relay = ReplyRelay::forThisThread();
    running = true;
    // Each run hears only its own relay: what an earlier one queued is dropped.
    const quint64 run = ++runs;
    const auto thisRun = [this, run] { return run == runs; };
    connect(relay, &ReplyRelay::failed, this, [this, thisRun](const QString& words) {
        if (thisRun())
            onNetworkError(words);
    });
    connect(relay, &ReplyRelay::arrived, this, [this, thisRun](const QByteArray& data) {
        if (thisRun())
            dataReady(data);
    });
    connect(relay, &ReplyRelay::progressed, this, [this, thisRun](qint64 received, qint64 total) {
        if (thisRun())
            onProgress(received, total);
    });
    connect(relay, &ReplyRelay::announced, this, [this, thisRun](const QVariant& length) {
        if (thisRun())
            onAnnouncedLength(length);
    });
    connect(relay, &ReplyRelay::ended, this,
        [this, thisRun](bool succeeded, const QVariant& status, const QString& reason) {
            if (thisRun())
                onNetworkReplyFinished(succeeded, status, reason);
        });
    relay->begin(url);
}

QString AbstractDownloader::openOutput()
{
    QIODevice* output = getOutputDevice();
    output->close();
    if (!output->open(QIODevice::ReadWrite | QIODevice::Truncate) || !output->reset())
        return getOpenErrorText();
    return QString();
}

void AbstractDownloader::abort()
{
    if (replyRuns())
        relay->abort();
}

void AbstractDownloader::reportError(const QString& message)
{
    errorText = message;
    emit error(errorText);
}

void AbstractDownloader::releaseReply()
{
    if (!relay)
        return;
    ++runs;
    disconnect(relay, nullptr, this, nullptr);
    if (replyRuns())
        qCDebug(lcOnline, "Aborting an active network reply!");
    relay->drop();
    relay = nullptr;
    running = false;
}

void AbstractDownloader::onNetworkError(const QString& words)
{
    // A failed reply ends by itself.
    running = false;
    cleanup();
    // Qt's words hold the server's reason phrase and the address.
    reportError(abortReason.isEmpty() ? ServerLine(words, ErrorCharacters).text() : abortReason);
}

void AbstractDownloader::onNetworkReplyFinished(bool succeeded, const QVariant& status, const QString& reason)
{
    const ReplyRelay* const ended = relay;
    running = false;
    inactivity.stop();
    if (succeeded) {
        const QString problem = answerProblem(status, reason);
        if (!problem.isEmpty()) {
            cleanup();
            reportError(problem);
        } else if (finalize()) {
            emit downloaded();
        }
    }
    // A handler that started the download again has begun a new one.
    if (relay == ended)
        end();
}

void AbstractDownloader::dataReady(const QByteArray& data)
{
    // What a relay on another thread passed on before the abort reached it.
    if (!abortReason.isEmpty())
        return;
    QIODevice* output = getOutputDevice();
    if (DownloadLimits::exceeds(output->pos() + data.size(), -1, maxBytes))
        abortWith(DownloadLimits::sizeRefusal(shownUrl(), maxBytes));
    else if (output->write(data) != data.size())
        abortWith(tr("Unable to write the download of %1: %2").arg(shownUrl(), output->errorString()));
}

void AbstractDownloader::onProgress(qint64 received, qint64 total)
{
    if (inactivity.isActive())
        inactivity.start();
    // The last piece of a body may be told while the reply still runs; 100
    // is left to the end of the download, after its checks.
    if (total > 0 && running)
        emit downloadProgress(int(qMin<qint64>(received * 100 / total, 99)));
}

void AbstractDownloader::onAnnouncedLength(const QVariant& length)
{
    // An announced length beyond the limit is refused before its body comes.
    if (length.isValid() && DownloadLimits::exceeds(0, length.toLongLong(), maxBytes) && running)
        abortWith(DownloadLimits::sizeRefusal(shownUrl(), maxBytes));
}

void AbstractDownloader::onInactivity()
{
    inactivity.stop();
    if (replyRuns()) {
        abortWith(tr("The download of %1 stopped: no data for %2 s.")
                      .arg(shownUrl(), QString::number(inactivity.interval() / 1000.0)));
    }
}

bool AbstractDownloader::replyRuns() const
{
    return relay && running;
}

void AbstractDownloader::abortWith(const QString& reason)
{
    if (!abortReason.isEmpty())
        return;
    abortReason = reason;
    relay->abort();
}

QString AbstractDownloader::answerProblem(const QVariant& status, const QString& reason) const
{
    // Redirects are not followed: their body is not the file asked for.
    if (status.isValid() && (status.toInt() < 200 || status.toInt() > 299)) {
        return tr("Error transferring %1 - server replied: %2 %3")
            .arg(shownUrl(), QString::number(status.toInt()), ServerLine(reason).text());
    }
    return QString();
}

void AbstractDownloader::end()
{
    finishedFlag = true;
    emit finished();
}

QString AbstractDownloader::shownUrl() const
{
    return ServerLine(url.toDisplayString()).text();
}
