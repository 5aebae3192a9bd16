#include "online/SaveFileDownloader.h"

#include "core/FileReplace.h"
#include "online/FileHash.h"
#include "online/OnlineLog.h"

constexpr char SaveFileDownloader::tempSuffix[];

SaveFileDownloader::SaveFileDownloader(const QUrl& url, const QString& targetPath, QObject* parent)
    : AbstractDownloader(url, parent)
    , outputPath(targetPath + QLatin1String(tempSuffix))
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
    if (!createOutput(file, outputPath, &openFailure))
        return getOpenErrorText();
    created = true;
    emit outputCreated(outputPath);
    return QString();
}

bool SaveFileDownloader::createOutput(QFile& output, const QString& path, QString* reason)
{
    output.setFileName(path);
    return createNewFile(output, QIODevice::ReadWrite, LeftOver::RemoveOwnFile, reason);
}

bool SaveFileDownloader::putInPlace(const QString& temporary, const QString& target, QString* reason)
{
    return replaceFile(temporary, target, reason);
}

void SaveFileDownloader::removeOutput(const QString& path)
{
    QFile::remove(path);
}

bool SaveFileDownloader::finalize()
{
    // The digest is read from the file as it was written, not by its name again.
    bool flushed = file.isOpen() && file.flush();
    const bool matches = flushed && file.seek(0)
        && checkFileHash(file, expectedSha1, QCryptographicHash::Sha1, &computed);
    file.close();
    flushed = flushed && file.error() == QFileDevice::NoError;
    QString reason = file.errorString();
    if (flushed && !matches) {
        mismatch = true;
        removePartialFile();
        reportError(tr("The download of %1 does not match its SHA-1 digest.").arg(shownUrl()));
        return false;
    }
    if (flushed && putInPlace(outputPath, targetPath, &reason)) {
        created = false;
        return true;
    }

    qCCritical(lcOnline, "Unable to rename file '%s'!", qUtf8Printable(outputPath));
    qCCritical(lcOnline, "%s", qUtf8Printable(reason));
    removePartialFile();
    reportError(tr("Unable to save output file '%1': %2.").arg(shownPath, reason));
    return false;
}

void SaveFileDownloader::removePartialFile()
{
    file.close();
    // Only the file this downloader made: whatever else has that name stays.
    if (created)
        removeOutput(outputPath);
    created = false;
}
