#pragma once

#include <QMutex>
#include <QSize>
#include <QString>

// The memory that the pictures of one page, list or map may take together,
// in their decoded pixels (32 bits each): a picture takes its part before it
// is decoded, and is refused when too little is left, so that many pictures
// each within the size limit cannot together fill the memory. Thread-safe.
class PictureBudget
{
public:
    // What the pictures of one page or list may take: a picture at the size
    // limit, or many of the sizes that such pages and lists really show.
    static constexpr qint64 DefaultBytes = qint64(64) * 1024 * 1024;

    explicit PictureBudget(qint64 bytes = DefaultBytes);

    // Takes the memory of a picture of size; false, with the reason, when
    // the rest of the budget is too small for it.
    bool take(const QSize& size, QString* reason);
    // Gives back what a picture of size took, once it is no longer kept at that size.
    void giveBack(const QSize& size);

    // The memory of a decoded picture of size.
    static qint64 bytesOf(const QSize& size);

private:
    QMutex mutex;
    const qint64 total;
    qint64 left;
};
