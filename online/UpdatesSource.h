#pragma once

#include "online/AppsSource.h"
#include "online/File.h"
#include "online/Update.h"

#include <QByteArray>
#include <QObject>
#include <QUrl>
#include <QVector>

// The firmware update catalogue "update.json" of the update server, fetched
// together with the app catalogue. The last download is kept for the whole
// process and shared by every source; the getters read it on each call.
// GUI thread only.
class UpdatesSource : public QObject
{
    Q_OBJECT

public:
    explicit UpdatesSource(QObject* parent = nullptr);

    // The catalogue folder on the update server.
    static QUrl serverUrl();
    // The catalogue's name, relative to serverUrl.
    static QUrl indexUrl();

    // Fetches both catalogues again.
    void load();
    // Emits dataReady() once both catalogues have arrived.
    void checkReady();

    // The updates for the transmitter hardware id, in catalogue order.
    static QVector<Update> getUpdates(int hwId);
    // The files that belong to the update, in catalogue order.
    static QVector<File> getUpdateFiles(int updateId);
    // The same from a catalogue document; every update offers the apps.
    static QVector<Update> updatesIn(const QByteArray& catalogue, int hwId, const QVector<LuaApp>& apps);
    // refused (when given) receives the update's file entries that cannot be read.
    static QVector<File> updateFilesIn(
        const QByteArray& catalogue, int updateId, RefusedFiles* refused = nullptr);

signals:
    void dataReady();
    void error(QString message);

private slots:
    void onAppSourceDataReady();

private:
    static QByteArray cachedData;

    AppsSource apps;
    bool updatesReady = false;
    bool appsReady = false;
};
