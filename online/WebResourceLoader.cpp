#include "online/WebResourceLoader.h"

#include "core/AppConfig.h"
#include "online/DownloadLimits.h"
#include "online/OnlineLog.h"
#include "online/PictureBudget.h"
#include "online/ServerTextReader.h"
#include "online/UpdateServer.h"

#include <QImage>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

// Whether a request's answer is to be decoded as a picture.
const char pictureProperty[] = "voltrimPicture";

} // namespace

WebResourceLoader::WebResourceLoader(QObject* parent)
    : QObject(parent)
    , budget(std::make_shared<PictureBudget>())
{
    connect(&network, &QNetworkAccessManager::finished, this, &WebResourceLoader::onReplyFinished);
}

QVariant WebResourceLoader::resource(const QUrl& url, bool picture)
{
    const auto cached = cache.constFind(url);
    if (cached != cache.constEnd())
        return cached.value();
    if (!UpdateServer::isServerUrl(url)) {
        // Remembered as failed, so it is neither fetched nor reported again.
        qCDebug(lcOnline) << "Web viewer: resource not on the update server refused:"
                          << url.toDisplayString();
        cache.insert(url, QVariant());
        return QVariant();
    }
    requestResource(url, picture);
    return QVariant();
}

void WebResourceLoader::store(const QUrl& url, const QVariant& value)
{
    cache.insert(url, value);
}

void WebResourceLoader::clear()
{
    // The pages of the page before are no longer read.
    AppConfig::instance().serverText->drop(this);
    reading = 0;
    cache.clear();
    budget = std::make_shared<PictureBudget>();
}

void WebResourceLoader::requestResource(const QUrl& url, bool picture)
{
    // Further addresses wait for the next redraw.
    if (pending >= maxPending)
        return;
    cache.insert(url, QVariant());
    QNetworkRequest request(url);
    request.setTransferTimeout(timeout);
    QNetworkReply* reply = network.get(request);
    reply->setProperty(pictureProperty, picture);
    DownloadLimits::limitReply(reply, url.toDisplayString(),
        [](const QString& refusal) { qCWarning(lcOnline).noquote() << "Web viewer:" << refusal; });
    ++pending;
}

void WebResourceLoader::onReplyFinished(QNetworkReply* reply)
{
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QUrl url = reply->url();
    if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299) {
        qCDebug(lcOnline) << "Web viewer:" << url.toDisplayString() << reply->errorString() << status;
    } else if (!reply->property(pictureProperty).toBool()) {
        // The page's own HTML is never laid out: what is kept of it, read
        // off the window's thread, is.
        ++reading;
        AppConfig::instance().serverText->read(
            this, { ServerText::Request(reply->readAll(), url) },
            [this, url](const QVector<ServerText::Shown>& shown) {
                --reading;
                cache.insert(url, shown.first().html);
                finishOne();
            },
            ServerTextReader::Turn::Beside);
    } else {
        // The batch ends once its pictures are decoded too, so that the page
        // is drawn again once for them all.
        ++decoding;
        DownloadLimits::decodeImageLater(reply->readAll(), this,
            [this, url](QImage image, const QString& reason, bool) {
                --decoding;
                if (image.isNull()) {
                    // Kept as failed, so it is neither fetched nor told again.
                    qCDebug(lcOnline).noquote()
                        << "Web viewer: image" << url.toDisplayString() << "not shown:" << reason;
                } else {
                    // The cache holds the only copy, so that the window that
                    // draws the picture, once the batch is finished, makes its
                    // pixmap of it in place.
                    cache.insert(url, image);
                    image = QImage();
                }
                finishOne();
            },
            { QSize(), budget });
    }
    --pending;
    finishOne();
}

void WebResourceLoader::finishOne()
{
    if (pending == 0 && reading == 0 && decoding == 0)
        emit batchFinished();
}
