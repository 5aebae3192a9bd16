#include "online/WebResourceLoader.h"

#include "online/DownloadLimits.h"
#include "online/OnlineLog.h"
#include "online/UpdateServer.h"

#include <QNetworkReply>
#include <QNetworkRequest>

WebResourceLoader::WebResourceLoader(QObject* parent)
    : QObject(parent)
{
    connect(&network, &QNetworkAccessManager::finished, this, &WebResourceLoader::onReplyFinished);
}

QVariant WebResourceLoader::resource(const QUrl& url)
{
    const auto cached = cache.constFind(url);
    if (cached != cache.constEnd())
        return cached.value();
    if (!UpdateServer::isServerUrl(url)) {
        // Remembered as failed, so it is neither fetched nor reported again.
        qCDebug(lcOnline) << "Web viewer: resource not on the update server refused:" << url.toDisplayString();
        cache.insert(url, QVariant());
        return QVariant();
    }
    requestResource(url);
    return QVariant();
}

void WebResourceLoader::store(const QUrl& url, const QVariant& value)
{
    cache.insert(url, value);
}

void WebResourceLoader::clear()
{
    cache.clear();
}

void WebResourceLoader::requestResource(const QUrl& url)
{
    // Further addresses wait for the next redraw.
    if (pending >= maxPending)
        return;
    cache.insert(url, QVariant());
    QNetworkRequest request(url);
    request.setTransferTimeout(timeout);
    QNetworkReply* reply = network.get(request);
    DownloadLimits::limitReply(reply, url.toDisplayString(),
        [](const QString& refusal) { qCWarning(lcOnline).noquote() << "Web viewer:" << refusal; });
    ++pending;
}

void WebResourceLoader::onReplyFinished(QNetworkReply* reply)
{
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() == QNetworkReply::NoError && status >= 200 && status <= 299)
        cache.insert(reply->url(), reply->readAll());
    else
        qCDebug(lcOnline) << "Web viewer:" << reply->url().toDisplayString() << reply->errorString() << status;
    if (--pending == 0)
        emit batchFinished();
}
