#pragma once

// Pictures for the tests, as a server or a disk would hold them.

#include <QBuffer>
#include <QColor>
#include <QImage>

// A PNG image of one colour.
inline QByteArray pngImage(const QColor& color, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
