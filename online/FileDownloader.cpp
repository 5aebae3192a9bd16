#include "online/FileDownloader.h"

FileDownloader::FileDownloader(const QUrl& url, QObject* parent)
    : AbstractDownloader(url, parent)
{
}

QString FileDownloader::getOpenErrorText() const
{
    return QStringLiteral("Unexpected error: Unable to open in memory buffer!");
}
