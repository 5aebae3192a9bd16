#include "online/SaveFileDownloader.h"

#include "core/FileReplace.h"
#include "online/FileHash.h"
#include "online/OnlineLog.h"

constexpr char SaveFileDownloader::tempSuffix[];

SaveFileDownloader::SaveFileDownloader(const QUrl& url, const QString& targetPath, QObject* parent)
    : AbstractDownloader(url, parent)
    , file(targetPath + QLatin1String(tempSuffix))
    , targetPath(targetPath)
    , shownPath(targetPath)
{
}

SaveFileDownloader::~SaveFileDownloader()
{
    releaseReply();
    removePartialFile();
}

void SaveFileDownloader::resetState()
{
    mismatch = false;
    computed.clear();
}

QString SaveFileDownloader::getOpenErrorText() const
{
    return QStringLiteral("Unable to open output file: %1 (%2). Download failed.")
        .arg(shownPath, openFailure);
}

QString SaveFileDownloader::openOutput()
{
    if (!isHexDigest(expectedSha1, QCryptographicHash::Sha1)) {
        return tr("The download of %1 has no SHA-1 digest to be checked by, so it does not replace %2.")
            .arg(shownUrl(), shownPath);
    }
    // A run that is begun again while its body is still coming drops its own file first.
    removePartialFile();
    if (!createNewFile(file, QIODevice::ReadWrite, LeftOver::RemoveOwnFile, &openFailure))
        return getOpenErrorText();
    created = true;
    emit outputCreated(file.fileName());
    return QString();
}

bool SaveFileDownloader::finalize()
{
    bool flushed = true;
    if (file.isOpen()) {
        flushed = file.flush();
        file.close();
        flushed = flushed && file.error() == QFileDevice::NoError;
    }
    QString reason = file.errorString();
    if (flushed && !checkFileHash(file.fileName(), expectedSha1, QCryptographicHash::Sha1, &computed)) {
        mismatch = true;
        removePartialFile();
        reportError(tr("The download of %1 does not match its SHA-1 digest.").arg(shownUrl()));
        return false;
    }
    if (flushed && replaceFile(file.fileName(), targetPath, &reason)) {
        created = false;
        return true;
    }

    qCCritical(lcOnline, "Unable to rename file '%s'!", qUtf8Printable(file.fileName()));
    qCCritical(lcOnline, "%s", qUtf8Printable(reason));
    removePartialFile();
    reportError(tr("Unable to save output file '%1'.").arg(shownPath));
    return false;
}

void SaveFileDownloader::removePartialFile()
{
    file.close();
    // Only the file this downloader made: whatever else has that name stays.
    if (created)
        file.remove();
    created = false;
}
