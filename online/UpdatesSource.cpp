/*
 * Fetches the update index and, through AppsSource, the apps, and turns them into Update objects.
 * load() starts both, and dataReady is emitted once both flags are set. The index is kept as raw
 * bytes in the static cachedData, which getUpdates() and getUpdateFiles() parse at every call, so
 * their results change with each load. Both rely on updateFilesIn() to decide which files belong
 * to an update and which entries are refused.
 */
#include "online/UpdatesSource.h"

#include "online/CatalogueJson.h"
#include "online/FileDownloader.h"
#include "online/OnlineLog.h"
#include "core/ServerLine.h"
#include "online/UpdateServer.h"

#include <QJsonArray>
#include <QJsonDocument>

QByteArray UpdatesSource::cachedData;

UpdatesSource::UpdatesSource(QObject* parent)
    : QObject(parent)
{
    connect(&apps, &AppsSource::error, this, &UpdatesSource::error);
    connect(&apps, &AppsSource::dataReady, this, &UpdatesSource::onAppSourceDataReady);
}

QUrl UpdatesSource::serverUrl()
{
    return UpdateServer::catalogueUrl();
}

QUrl UpdatesSource::indexUrl()
{
    return QUrl(QStringLiteral("update.json"));
}

void UpdatesSource::load()
{
    // A reload starts from nothing: with a flag left from the last load, checkReady() would emit
    // dataReady before both new answers are in.
    updatesReady = false;
    appsReady = false;
    cachedData.clear();
    auto* downloader = new FileDownloader(serverUrl().resolved(indexUrl()), this);
    connect(downloader, &FileDownloader::downloaded, this, [this, downloader] {
        cachedData = downloader->getData();
        updatesReady = true;
        checkReady();
    });
    connect(downloader, &FileDownloader::error, this, &UpdatesSource::error);
    connect(downloader, &FileDownloader::finished, downloader, &QObject::deleteLater);
    downloader->start();
    apps.load();
}

void UpdatesSource::checkReady()
{
    if (updatesReady && appsReady)
        emit dataReady();
}

void UpdatesSource::onAppSourceDataReady()
{
    appsReady = true;
    checkReady();
}

QVector<Update> UpdatesSource::getUpdates(int hwId)
{
    return updatesIn(cachedData, hwId, AppsSource::getApps());
}

QVector<File> UpdatesSource::getUpdateFiles(int updateId)
{
    return updateFilesIn(cachedData, updateId);
}

QVector<Update> UpdatesSource::updatesIn(const QByteArray& catalogue, int hwId, const QVector<LuaApp>& apps)
{
    QVector<Update> updates;
    const QVector<QJsonObject> entries = CatalogueJson::objects(catalogue, QLatin1String("general"));
    for (const QJsonObject& json : entries) {
        QVector<int> hw;
        if (!CatalogueJson::idList(json.value(QLatin1String("hw")), hw) || !hw.contains(hwId))
            continue;
        const QJsonValue name = CatalogueJson::localized(json.value(QLatin1String("name")));
        const QJsonValue description = CatalogueJson::localized(json.value(QLatin1String("description")));
        const QJsonValue id = json.value(QLatin1String("id"));
        const QJsonValue text = json.value(QLatin1String("update"));
        const QJsonValue releaseDate = json.value(QLatin1String("releaseDate"));
        // An entry that lacks one of these is passed over whole; the description is not tested
        // here, and without a numeric variant the default 1 stays.
        if (!id.isDouble() || !text.isString() || !releaseDate.isString() || !name.isString())
            continue;

        Update update;
        update.id = CatalogueJson::integer(id);
        update.hw = hw;
        update.update = text.toString();
        update.releaseDate = CatalogueJson::date(releaseDate.toString());
        update.name = ServerLine(name.toString());
        update.description = CatalogueJson::page(description);
        const QJsonValue variant = json.value(QLatin1String("variant"));
        if (variant.isDouble())
            update.variant = CatalogueJson::integer(variant);
        update.apps = apps;
        // Reads the files for their count and refusals alone, so that refusal() can answer before
        // the tree is built; getRoot() reads them again.
        update.fileCount = updateFilesIn(catalogue, update.id, &update.refusedFiles).size();
        updates.append(update);
    }
    return updates;
}

QVector<File> UpdatesSource::updateFilesIn(const QByteArray& catalogue, int updateId, RefusedFiles* refused)
{
    QVector<File> files;
    // Stands in when the caller, like getUpdateFiles(), wants no refusals, so the loop needs no
    // null test.
    RefusedFiles unused;
    RefusedFiles* entries = refused ? refused : &unused;
    // Bytes that are not JSON give an empty array here, and so no files.
    const QJsonArray elements
        = QJsonDocument::fromJson(catalogue).object().value(QLatin1String("files")).toArray();
    for (const QJsonValue& element : elements) {
        QVector<int> ids;
        if (!element.isObject()
            || !CatalogueJson::idList(element.toObject().value(QLatin1String("idUpdate")), ids, true)) {
            // Any update may be the one it belongs to, this one too.
            entries->refuse(element, RefusedFiles::NoOwner);
            continue;
        }
        // An entry for updates 3 and 5 is kept when updateId is 5 and passed over for 4, without
        // counting as refused.
        if (!ids.contains(updateId))
            continue;
        File file;
        if (entries->read(element, file))
            files.append(file);
        else
            qCDebug(lcOnline, "Invalid json update file data.");
    }
    return files;
}
