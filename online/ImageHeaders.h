#pragma once

#include <QByteArray>
#include <QString>

// What an image file will decode to, read from its own headers before any
// pixel is decoded: the picture of a PNG, JPEG or BMP file, the screen and
// every frame of a GIF, and every icon of an ICO or CUR file as the icon's
// own PNG or bitmap header declares it (the icon directory's sizes say
// nothing about the data behind them). Only these formats are read; any
// other is reported as a problem, so that no decoder whose sizes go unread
// sees data from the network.
class ImageHeaders
{
public:
    explicit ImageHeaders(const QByteArray& bytes);

    // QImageReader's name of the format ("png", "jpeg", "gif", "bmp", "ico");
    // empty when the bytes are none of these.
    QByteArray format() const { return m_format; }
    // Why the headers cannot be read; empty when they can.
    QString problem() const { return m_problem; }
    // The picture with the longest side of all declared (the first of equals),
    // and which one it is: "the image", "frame 2", "icon 3". 0 x 0 when none is.
    qint64 largestWidth() const { return m_width; }
    qint64 largestHeight() const { return m_height; }
    QString largestName() const { return nameOf(m_kind, m_index); }

private:
    // A picture is named by its kind and its number in the file (0: the only one).
    static QString nameOf(const char* kind, int index);

    void readPng(qint64 at, qint64 end, const char* kind, int index);
    void readJpeg();
    void readGif();
    void readIco();
    // A bitmap's information header at at: width and height are read both as
    // the 32-bit fields of the usual header and as the 16-bit fields of the
    // oldest one (unless a file's header size marks it as the oldest), so that
    // a decoder taking either reading stays within what was checked. An icon's
    // bitmap holds its mask below the picture, so its height counts half.
    void readBitmapHeader(qint64 at, qint64 end, const char* kind, int index);
    void declare(const char* kind, int index, qint64 width, qint64 height);
    bool has(qint64 at, qint64 count, qint64 end) const;

    const QByteArray bytes;
    QByteArray m_format;
    QString m_problem;
    qint64 m_width = 0;
    qint64 m_height = 0;
    const char* m_kind = "the image";
    int m_index = 0;
};
