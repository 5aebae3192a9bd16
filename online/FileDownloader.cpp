/*
 * Gives a download kept in memory its size limit and the error text for a failed open.
 */
#include "online/FileDownloader.h"

#include "online/DownloadLimits.h"

FileDownloader::FileDownloader(const QUrl& url, QObject* parent)
    : AbstractDownloader(url, parent)
{
    setMaxBytes(DownloadLimits::MaxBytes);
}

QString FileDownloader::getOpenErrorText() const
{
    return QStringLiteral("Unexpected error: Unable to open in memory buffer!");
}
