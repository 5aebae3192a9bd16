#pragma once

#include "tests/storage/TestImages.h"

#include <QTest>

namespace crafted {

// The columns body, shown and told (why a picture is not shown) with rows of
// pictures a server may send: some to show, some past the limit on either
// side, among them icons whose directory says 256 x 256 whatever their
// picture is.
inline void addPictureRows()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("told");
    const QString past = QStringLiteral(" pixels, more than 4096 on a side");
    QTest::newRow("picture") << pngImage(Qt::red, 16, 12) << true << QString();
    QTest::newRow("icon of a picture") << iconFile({ pngImage(Qt::red, 48, 48) }, 48) << true << QString();
    QTest::newRow("picture past the limit")
        << pngImage(Qt::red, 4097, 1) << false << "the image is 4097 x 1" + past;
    QTest::newRow("icon hiding a large picture")
        << iconFile({ pngImage(Qt::red, 4097, 2) }) << false << "icon 1 is 4097 x 2" + past;
    QTest::newRow("icon hiding a picture header of 16384")
        << iconFile({ pngHeader(16384, 16384) }) << false << "icon 1 is 16384 x 16384" + past;
}

} // namespace crafted
