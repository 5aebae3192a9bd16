#pragma once

// A catalogue's file entry whose content a test's server serves.

#include "online/File.h"
#include "tests/online/LocalHttpServer.h"
#include "tests/transmitter/TransmitterFixture.h"

namespace fixture {

// The entry of a file with that destination, served with that content at a
// path of its own (the content's digest tells the versions apart).
inline File servedFile(LocalHttpServer& server, const QString& destination, const QByteArray& content)
{
    const QByteArray path = "/files/" + destination.toUtf8() + "-" + sha1(content).toLatin1();
    server.set(path, content);
    File file;
    file.url = QUrl(QString::fromLatin1(server.url(path)));
    file.hash = sha1(content);
    file.size = content.size();
    file.destination = Destination(destination);
    file.name = destination.mid(destination.lastIndexOf(QLatin1Char('/')) + 1);
    return file;
}

} // namespace fixture
