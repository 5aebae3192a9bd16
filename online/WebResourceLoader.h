#pragma once

#include <QMap>
#include <QNetworkAccessManager>
#include <QObject>
#include <QUrl>
#include <QVariant>

#include <memory>

class PictureBudget;
class QNetworkReply;

// Fetches the pages and images of the update server's description pages for
// the web viewer, a few at a time, and keeps what arrived by address: null
// while a request runs or after it failed, the HTML that ServerText keeps of
// a page once it arrived and was read, the picture once a picture's bytes
// were decoded (DownloadLimits::decodeImageLater), or what the viewer stored
// in their place. Addresses that are not on the update server are never fetched. A
// request that receives nothing for the timeout fails, so stalled ones cannot
// hold every slot, and an answer beyond DownloadLimits::MaxBytes is refused.
// The pictures of one page share a PictureBudget. GUI thread only.
class WebResourceLoader : public QObject
{
    Q_OBJECT

public:
    static constexpr int maxPending = 5;
    static constexpr int DefaultTimeoutMs = 10000;

    explicit WebResourceLoader(QObject* parent = nullptr);

    // The cached value of url; null when it is pending, failed or refused,
    // or has not been asked for yet, in which case it is requested when
    // fewer than maxPending requests run. A page is read before it is kept,
    // a QString; a picture is decoded before it is kept, a QImage.
    QVariant resource(const QUrl& url, bool picture = false);
    // Replaces the cached value of url.
    void store(const QUrl& url, const QVariant& value);
    // Forgets every address, and starts a new budget for the pictures; the
    // pages still being read are dropped, answers still running are kept
    // when they arrive.
    void clear();
    // Requests running, and pages being read and pictures decoding.
    int pendingCount() const { return pending + reading + decoding; }
    // Milliseconds without data after which a request fails.
    void setTimeout(int ms) { timeout = ms; }

signals:
    // The last running request has been answered, and its page read or its picture decoded.
    void batchFinished();

private:
    void requestResource(const QUrl& url, bool picture);
    void onReplyFinished(QNetworkReply* reply);
    void finishOne();

    // A child, so that its replies are children of this loader too.
    QNetworkAccessManager network { this };
    QMap<QUrl, QVariant> cache;
    std::shared_ptr<PictureBudget> budget;
    int pending = 0;
    // Pages being read, pictures decoding.
    int reading = 0;
    int decoding = 0;
    int timeout = DefaultTimeoutMs;
};
