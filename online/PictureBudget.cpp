#include "online/PictureBudget.h"

PictureBudget::PictureBudget(qint64 bytes)
    : total(bytes)
    , left(bytes)
{
}

bool PictureBudget::take(const QSize& size, QString* reason)
{
    const qint64 bytes = bytesOf(size);
    QMutexLocker lock(&mutex);
    if (bytes > left) {
        *reason = QStringLiteral("the pictures shown together would take more than %1 MiB").arg(total >> 20);
        return false;
    }
    left -= bytes;
    return true;
}

void PictureBudget::giveBack(const QSize& size)
{
    QMutexLocker lock(&mutex);
    left = qMin(total, left + bytesOf(size));
}

qint64 PictureBudget::bytesOf(const QSize& size)
{
    return qint64(qMax(size.width(), 0)) * qMax(size.height(), 0) * 4;
}
