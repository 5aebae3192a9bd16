#include "online/DownloadLimits.h"

#include "online/ImageHeaders.h"
#include "online/PictureBudget.h"
#include "online/PictureDecoder.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QImage>
#include <QNetworkReply>
#include <QtConcurrent>

namespace {

struct DecodedImage
{
    QImage image;
    QString reason;
    bool pictureAtFault = true;
};

} // namespace

namespace DownloadLimits {

bool exceeds(qint64 received, qint64 total, qint64 limit)
{
    return limit >= 0 && (received > limit || total > limit);
}

QString sizeRefusal(const QString& source, qint64 limit)
{
    return QCoreApplication::translate(
        "DownloadLimits", "The answer from %1 is larger than %2 bytes and is refused.")
        .arg(source)
        .arg(limit);
}

void limitReply(QNetworkReply* reply, const QString& source,
    const std::function<void(const QString&)>& refused, qint64 limit)
{
    const auto check = [reply, source, refused, limit] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (reply->isRunning()
            && exceeds(reply->bytesAvailable(), length.isValid() ? length.toLongLong() : -1, limit)) {
            refused(sizeRefusal(source, limit));
            reply->abort();
        }
    };
    // Each piece is told by readyRead; progress signals are thinned out.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, check);
    QObject::connect(reply, &QNetworkReply::readyRead, reply, check);
}

bool decodeImage(
    const QByteArray& bytes, QImage* image, QString* reason, bool* pictureAtFault, const PictureTerms& terms)
{
    if (pictureAtFault)
        *pictureAtFault = true;
    const ImageHeaders headers(bytes);
    QString refusal = headers.problem();
    if (refusal.isEmpty()
        && (headers.largestWidth() > MaxImageSide || headers.largestHeight() > MaxImageSide)) {
        refusal = QStringLiteral("%1 is %2 x %3 pixels, more than %4 on a side")
                      .arg(headers.largestName())
                      .arg(headers.largestWidth())
                      .arg(headers.largestHeight())
                      .arg(MaxImageSide);
    }
    // A side of none makes no picture; no decoder is asked for one.
    if (refusal.isEmpty() && (headers.width() < 1 || headers.height() < 1)) {
        refusal = QStringLiteral("the image is %1 x %2 pixels: a picture has at least one on a side")
                      .arg(headers.width())
                      .arg(headers.height());
    }
    const QSize size(int(headers.width()), int(headers.height()));
    if (refusal.isEmpty() && terms.size.isValid() && size != terms.size) {
        refusal = QStringLiteral("the image is %1 x %2 pixels, not the %3 x %4 asked for")
                      .arg(size.width())
                      .arg(size.height())
                      .arg(terms.size.width())
                      .arg(terms.size.height());
    }
    if (refusal.isEmpty() && terms.budget && !terms.budget->take(size, &refusal)) {
        if (pictureAtFault)
            *pictureAtFault = false;
    }
    if (!refusal.isEmpty()) {
        if (reason)
            *reason = refusal;
        return false;
    }
    // The decoder runs in a process of its own, within limits of memory and
    // time that the system keeps, whatever else the file makes it do.
    const bool decoded = PictureDecoder::decode(bytes, headers.format(), size, image, reason, pictureAtFault);
    if (!decoded && terms.budget)
        terms.budget->giveBack(size);
    return decoded;
}

void decodeImageLater(const QByteArray& bytes, QObject* receiver,
    const std::function<void(QImage image, const QString& reason, bool pictureAtFault)>& done,
    const PictureTerms& terms)
{
    // The watcher goes with the receiver; a decoding still running then ends
    // unseen. The picture is handed over, not shared with a future's result,
    // so that the receiver holds the only copy of its pixels.
    const auto decoded = std::make_shared<DecodedImage>();
    auto* watcher = new QFutureWatcher<void>(receiver);
    QObject::connect(watcher, &QFutureWatcherBase::finished, receiver, [watcher, done, decoded] {
        watcher->deleteLater();
        done(std::move(decoded->image), decoded->reason, decoded->pictureAtFault);
    });
    watcher->setFuture(QtConcurrent::run([bytes, terms, decoded] {
        decodeImage(bytes, &decoded->image, &decoded->reason, &decoded->pictureAtFault, terms);
    }));
}

} // namespace DownloadLimits
