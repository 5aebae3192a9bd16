#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

class PictureBudget;
class QImage;
class QNetworkReply;
class QObject;

// Bounds on what the program takes from the network into memory: feeds,
// catalogues, description pages, preview icons and map images. No real
// answer comes near them; a larger one is refused rather than let fill the
// memory.
namespace DownloadLimits {

// Bytes of one answer kept in memory.
constexpr qint64 MaxBytes = 16 * 1024 * 1024;
// Pixels on either side of a downloaded image.
constexpr int MaxImageSide = 4096;

// Whether an answer is refused once received bytes have arrived of the
// total it announced (-1 when unknown): either is beyond limit (-1: none).
bool exceeds(qint64 received, qint64 total, qint64 limit = MaxBytes);
// The message that refuses the answer from source, an address as it may be shown.
QString sizeRefusal(const QString& source, qint64 limit = MaxBytes);

// Watches a reply whose body stays in it until it ends: once it announces
// or holds more than limit bytes, refused is called with the message and
// the reply is aborted.
void limitReply(QNetworkReply* reply, const QString& source,
    const std::function<void(const QString&)>& refused, qint64 limit = MaxBytes);

// What a caller asks of a picture besides the limits: the size it must have
// (any, when invalid), and the budget its memory comes out of (none, when
// null). A picture refused for its budget is not at fault.
struct PictureTerms
{
    QSize size;
    std::shared_ptr<PictureBudget> budget;
};

// Decodes bytes into image, but only after the headers of every picture the
// file holds (ImageHeaders) have told sizes within MaxImageSide, so a small
// file cannot make a huge picture, and have shown no more work than a real
// picture takes. The decoding itself runs in a decoder process
// (PictureDecoder), which gives back the approved picture or nothing, so that
// what the headers do not show costs a refused picture and no more. Blocks
// until then: at most the picture's processor time, or the time a decoder
// that gets no further is given. On failure image is left
// alone, reason (when given) says why, and pictureAtFault (when given)
// whether the picture itself was refused, or only the decoder failed (it
// could not be started, or a busy machine kept it from finishing), which
// says nothing of the picture.
bool decodeImage(const QByteArray& bytes, QImage* image, QString* reason = nullptr,
    bool* pictureAtFault = nullptr, const PictureTerms& terms = {});

// Does what decodeImage does on a thread of the global thread pool, so that
// a window goes on while a large picture decodes, then calls done in
// receiver's thread with the picture (null when refused), the reason it was
// refused and whether that was the picture's fault. The picture is handed
// over: a done that takes it by value holds its only copy. done is never
// called once receiver is gone.
void decodeImageLater(const QByteArray& bytes, QObject* receiver,
    const std::function<void(QImage image, const QString& reason, bool pictureAtFault)>& done,
    const PictureTerms& terms = {});

} // namespace DownloadLimits
