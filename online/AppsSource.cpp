/*
 * Downloads the app catalogue and turns its JSON into LuaApp records. load() empties the
 * process-wide cache, fills it again when the download succeeds and then emits dataReady();
 * getApps() parses that cache anew on each call, so it returns nothing in between or after a
 * failure. appsIn() skips entries that lack a required member, while parseFile() checks a single
 * file object and tells why it refuses one.
 */
#include "online/AppsSource.h"

#include "online/CatalogueJson.h"
#include "online/FileDownloader.h"
#include "online/FileHash.h"
#include "online/OnlineLog.h"
#include "core/ServerLine.h"
#include "online/UpdateServer.h"

#include <QJsonArray>

#include <cmath>

QByteArray AppsSource::cachedData;

AppsSource::AppsSource(QObject* parent)
    : QObject(parent)
{
}

QUrl AppsSource::serverUrl()
{
    // The address has to end in a slash: resolved() replaces what follows the last slash, so
    // without it apps.json would take the place of the folder's own name.
    return UpdateServer::catalogueUrl();
}

QUrl AppsSource::indexUrl()
{
    return QUrl(QStringLiteral("apps.json"));
}

void AppsSource::load()
{
    cachedData.clear();
    loaded = false;
    auto* downloader = new FileDownloader(serverUrl().resolved(indexUrl()), this);
    connect(downloader, &FileDownloader::downloaded, this, [this, downloader] {
        cachedData = downloader->getData();
        loaded = true;
        emit dataReady();
    });
    // Comes after success and failure alike, so the downloader is disposed of here; deleteLater()
    // because its own signal is still being delivered.
    connect(downloader, &FileDownloader::finished, this, [this, downloader] {
        if (!downloader->getErrorText().isEmpty())
            emit error(downloader->getErrorText());
        downloader->deleteLater();
    });
    // Started after the connections are made, since a refused address ends the download within
    // start() itself.
    downloader->start();
}

QVector<LuaApp> AppsSource::getApps()
{
    return appsIn(cachedData);
}

QVector<LuaApp> AppsSource::appsIn(const QByteArray& catalogue)
{
    QVector<LuaApp> apps;
    const QVector<QJsonObject> entries = CatalogueJson::objects(catalogue, QLatin1String("applications"));
    for (const QJsonObject& json : entries) {
        const QJsonValue name = CatalogueJson::localized(json.value(QLatin1String("name")));
        const QJsonValue description = CatalogueJson::localized(json.value(QLatin1String("description")));
        const QJsonValue version = json.value(QLatin1String("version"));
        const QJsonValue releaseDate = json.value(QLatin1String("releaseDate"));
        const QJsonValue author = json.value(QLatin1String("author"));
        const QJsonArray files = json.value(QLatin1String("files")).toArray();
        // Description, icon and hardware list are optional. A value that is no array reads as an
        // empty one, so it fails the files check too.
        if (!version.isString() || !releaseDate.isString() || !name.isString() || files.isEmpty()
            || !author.isString())
            continue;

        LuaApp app;
        // What lists and messages show of them, on one line.
        app.name = ServerLine(name.toString());
        app.version = ServerLine(version.toString());
        app.author = ServerLine(author.toString());
        // Only the kind was checked above: a string in neither date format leaves an invalid date,
        // and the app is still listed.
        app.releaseDate = CatalogueJson::date(releaseDate.toString());
        app.description = CatalogueJson::page(description);
        const QJsonValue icon = json.value(QLatin1String("previewIcon"));
        if (icon.isString()) {
            // A relative icon address counts from the catalogue folder, an absolute one stands as
            // it is. The web check therefore has to look at the resolved address.
            const QUrl iconUrl = serverUrl().resolved(QUrl(icon.toString()));
            if (UpdateServer::isWebUrl(iconUrl))
                app.previewIcon = iconUrl;
        }
        // Elements that are no numbers are passed over: [3, "x", 5] gives 3 and 5.
        CatalogueJson::idList(json.value(QLatin1String("hw")), app.hw);
        // A file that is turned down does not remove the app, which may end up listed with no
        // files.
        for (const QJsonValue& element : files) {
            File file;
            if (app.refusedFiles.read(element, file))
                app.files.addItem(file, file.destination.path());
        }
        apps.append(app);
    }
    return apps;
}

bool AppsSource::parseFile(const QJsonObject& json, File& file, RefusedFiles::Reason* reason)
{
    // The checks run in a fixed order and the first failure returns, so an object with several
    // faults reports only the earliest.
    const auto refuse = [reason](RefusedFiles::Reason found) {
        if (reason)
            *reason = found;
        return false;
    };
    const QJsonValue url = json.value(QLatin1String("url"));
    const QJsonValue hash = json.value(QLatin1String("hash"));
    const QJsonValue size = json.value(QLatin1String("size"));
    const Destination destination(json.value(QLatin1String("destination")).toString());
    if (!destination.isBelowRoot())
        return refuse(RefusedFiles::NoDestination);
    if (!destination.fits())
        return refuse(RefusedFiles::UnfitDestination);
    const QUrl address(url.toString(), QUrl::TolerantMode);
    if (!url.isString() || !UpdateServer::isWebUrl(address))
        return refuse(RefusedFiles::NoAddress);
    // A value of another kind converts to 0, which would pass as a size; hence the isDouble() test
    // beside the range.
    const double bytes = size.toDouble();
    // Sizes are summed and compared with what arrives: none that no file can have.
    if (!size.isDouble() || bytes < 0 || bytes > double(File::MaxSize))
        return refuse(RefusedFiles::NoSize);
    // A file replaces something on the transmitter only once its digest from
    // the catalogue, which comes over https, has been checked; so a file may
    // come over plain http, but one that cannot be checked is not offered.
    if (!isHexDigest(hash.toString(), QCryptographicHash::Sha1)) {
        qCWarning(lcOnline).noquote()
            << QStringLiteral("The catalogue's file %1 is refused: its SHA-1 "
                              "digest \"%2\" is not 40 hexadecimal digits.")
                   .arg(destination.shown().text(), ServerLine(hash.toString()).text());
        return refuse(RefusedFiles::NoDigest);
    }

    // The first write to file: a new check belongs above it, or a refusal would leave file half
    // changed. Flags and description are set only when present, so otherwise they keep what the
    // caller passed in.
    file.url = address;
    file.hash = hash.toString();
    // JSON numbers are doubles: 2048 is stored as 2048, while a fractional size such as 1.5 is
    // stored as 0.
    file.size = std::floor(bytes) == bytes ? qint64(bytes) : 0;
    file.destination = destination;
    file.name = destination.fileName();
    const QJsonValue flags = json.value(QLatin1String("flags"));
    if (flags.isString() && !flags.toString().isEmpty())
        file.flags = parseFileFlag(flags.toString());
    const QJsonValue description = json.value(QLatin1String("description"));
    if (description.isString())
        file.description = ServerLine(description.toString());
    return true;
}

File::Flag AppsSource::parseFileFlag(const QString& word)
{
    // The index of a word is cast to File::Flag, so the order must match that enum's values:
    // "optional" at index 1 becomes File::Flag(1). A word added here also needs the loop bound
    // raised.
    static const QLatin1String words[] = { QLatin1String("forceRewrite"), QLatin1String("optional"),
        QLatin1String("downloadOnly"), QLatin1String("optionalUnchecked"), QLatin1String("standard") };
    for (int i = 0; i < 5; ++i) {
        if (word.compare(words[i], Qt::CaseInsensitive) == 0)
            return File::Flag(i);
    }
    qCDebug(lcOnline, "Invalid string flag, setting to standard");
    return File::Standard;
}
