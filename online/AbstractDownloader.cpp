#include "online/AbstractDownloader.h"

#include "core/AppConfig.h"
#include "core/ServerLine.h"
#include "online/DownloadLimits.h"
#include "online/OnlineLog.h"
#include "online/UpdateServer.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QThread>

namespace {

// The application-wide manager serves only downloaders of its own thread.
QNetworkAccessManager* sharedManagerForThisThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        return nullptr;
    QNetworkAccessManager* shared = AppConfig::instance().network;
    return shared && shared->thread() == QThread::currentThread() ? shared : nullptr;
}

} // namespace

AbstractDownloader::AbstractDownloader(const QUrl& url, QObject* parent)
    : QObject(parent)
    , url(url)
{
    network = sharedManagerForThisThread();
    if (!network)
        network = new QNetworkAccessManager(this);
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
    reply = network->get(QNetworkRequest(url));
    finishedFlag = false;

    // A reply that ends at once must not report before the handlers are in place.
    reply->blockSignals(true);
    connect(reply, &QNetworkReply::errorOccurred, this, &AbstractDownloader::onNetworkError);
    connect(reply, &QNetworkReply::readyRead, this, &AbstractDownloader::dataReady);
    connect(reply, &QNetworkReply::downloadProgress, this, &AbstractDownloader::onProgress, Qt::DirectConnection);
    connect(reply, &QNetworkReply::metaDataChanged, this, &AbstractDownloader::onMetaData);
    connect(reply, &QNetworkReply::finished, this, &AbstractDownloader::onNetworkReplyFinished);
    if (reply->isFinished()) {
        if (reply->error() != QNetworkReply::NoError)
            onNetworkError(reply->error());
        else if (reply->isReadable() && reply->bytesAvailable() > 0)
            dataReady();
        onNetworkReplyFinished();
    }
    if (reply)
        reply->blockSignals(false);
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
        reply->abort();
}

void AbstractDownloader::reportError(const QString& message)
{
    errorText = message;
    emit error(errorText);
}

void AbstractDownloader::releaseReply()
{
    if (!reply)
        return;
    disconnect(reply, nullptr, this, nullptr);
    if (replyRuns()) {
        qCDebug(lcOnline, "Aborting an active network reply!");
        reply->abort();
    }
    reply->deleteLater();
    reply = nullptr;
}

void AbstractDownloader::onNetworkError(QNetworkReply::NetworkError err)
{
    cleanup();
    // Qt's words hold the server's reason phrase and the address.
    reportError(abortReason.isEmpty() ? ServerLine(reply->errorString(), ErrorCharacters).text() : abortReason);
}

void AbstractDownloader::onNetworkReplyFinished()
{
    QNetworkReply* const ended = reply;
    inactivity.stop();
    disconnect(ended, nullptr, this, nullptr);
    if (ended->error() == QNetworkReply::NoError) {
        const QString problem = answerProblem();
        if (!problem.isEmpty()) {
            cleanup();
            reportError(problem);
        } else if (finalize()) {
            emit downloaded();
        }
    }
    // A handler that started the download again has begun a new one.
    if (reply == ended)
        end();
}

void AbstractDownloader::dataReady()
{
    const QByteArray data = reply->readAll();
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
    if (total > 0 && reply && reply->isRunning())
        emit downloadProgress(int(qMin<qint64>(received * 100 / total, 99)));
}

void AbstractDownloader::onMetaData()
{
    // An announced length beyond the limit is refused before its body comes.
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && DownloadLimits::exceeds(0, length.toLongLong(), maxBytes) && reply->isRunning())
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
    // A failed reply ends by itself: aborted before it has, Qt reports its
    // error a second time and warns.
    return reply && !reply->isFinished() && reply->error() == QNetworkReply::NoError;
}

void AbstractDownloader::abortWith(const QString& reason)
{
    abortReason = reason;
    reply->abort();
}

QString AbstractDownloader::answerProblem() const
{
    // Redirects are not followed: their body is not the file asked for.
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && (status.toInt() < 200 || status.toInt() > 299)) {
        return tr("Error transferring %1 - server replied: %2 %3")
            .arg(shownUrl(), QString::number(status.toInt()),
                ServerLine(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString()).text());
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
