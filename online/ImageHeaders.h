#pragma once

#include <QByteArray>
#include <QString>

// What an image file will decode to, read from its own headers before any
// pixel is decoded. The headers are found by the rules of the decoder that
// will read the file, so that the picture told here is the one it makes: the
// picture of a PNG, JPEG or BMP file, the screen of a GIF (or its first
// frame's extent where the screen says 0), the first icon of an ICO or CUR
// file. Every other picture the file declares (later frames and icons) is
// read as well, for a caller that refuses a file that declares too much.
// Only these formats are read; any other is reported as a problem, so that
// no decoder whose sizes go unread sees data from the network.
class ImageHeaders
{
public:
    // Scans of one JPEG image beyond which it is refused, for the work its
    // decoding takes: each scan passes over the whole picture again. The
    // progressions that libjpeg writes have at most 60 scans (6 for each of
    // up to 10 components; 10 for a colour photo), and tuning encoders write
    // fewer, so no real file comes near.
    static constexpr int MaxJpegScans = 64;

    explicit ImageHeaders(const QByteArray& bytes);

    // QImageReader's name of the format ("png", "jpeg", "gif", "bmp", "ico");
    // empty when the bytes are none of these.
    QByteArray format() const { return m_format; }
    // Why the headers cannot be read, or the file must not be decoded;
    // empty when neither.
    QString problem() const { return m_problem; }
    // The picture the decoder makes of the file (0 x 0 when unknown).
    qint64 width() const { return m_width; }
    qint64 height() const { return m_height; }
    // The picture with the longest side of all declared (the first of equals),
    // and which one it is: "the image", "frame 2", "icon 3". 0 x 0 when none is.
    qint64 largestWidth() const { return m_largestWidth; }
    qint64 largestHeight() const { return m_largestHeight; }
    QString largestName() const { return nameOf(m_kind, m_index); }

private:
    // A picture is named by its kind and its number in the file (0: the only one).
    static QString nameOf(const char* kind, int index);

    // The picture at at, as a PNG (when it starts as one) or an icon's
    // bitmap would decode; iconWidth and iconHeight are the icon directory's
    // entry (0 standing for 256).
    void readIconPicture(qint64 at, qint64 end, int index, int iconWidth, int iconHeight);
    void readPng(qint64 at, qint64 end, const char* kind, int index);
    void readJpeg();
    void readGif();
    void readIco();
    // A BMP file's information header at at: width and height are read both
    // as the 32-bit fields of the usual header and as the 16-bit fields of
    // the oldest one (unless the header's size marks it as the oldest), so
    // that a decoder taking either reading stays within what was checked.
    void readBitmapHeader(qint64 at, qint64 end);
    // The first picture declared is the one decoded.
    void declare(const char* kind, int index, qint64 width, qint64 height);
    bool has(qint64 at, qint64 count, qint64 end) const;
    quint8 byte(qint64 at) const { return quint8(bytes.at(int(at))); }

    const QByteArray bytes;
    QByteArray m_format;
    QString m_problem;
    bool m_declared = false;
    qint64 m_width = 0;
    qint64 m_height = 0;
    qint64 m_largestWidth = 0;
    qint64 m_largestHeight = 0;
    const char* m_kind = "the image";
    int m_index = 0;
};
