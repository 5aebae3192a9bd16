#pragma once

#include "online/File.h"
#include "online/LuaApp.h"
#include "online/RefusedFiles.h"

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QUrl>
#include <QVector>

// The Lua app catalogue "apps.json" of the update server. The last download
// is kept for the whole process and shared by every source; the getters read
// it on each call. GUI thread only.
class AppsSource : public QObject
{
    Q_OBJECT

public:
    explicit AppsSource(QObject* parent = nullptr);

    // The catalogue folder on the update server.
    static QUrl serverUrl();
    // The catalogue's name, relative to serverUrl.
    static QUrl indexUrl();

    // Fetches the catalogue again.
    void load();

    // Every valid app of the cached catalogue, in catalogue order.
    static QVector<LuaApp> getApps();
    // Every valid app of a catalogue document, in catalogue order.
    static QVector<LuaApp> appsIn(const QByteArray& catalogue);
    // Reads a catalogue's File object; false, with file unchanged, when a
    // required key is missing or of another kind, the destination could leave
    // its root or the transmitter's disk could not hold it (Destination), the
    // address is not a web address, the size is negative or beyond
    // File::MaxSize, or the hash is not a whole SHA-1 digest. reason (when
    // given) receives the first of these that the object has.
    static bool parseFile(const QJsonObject& json, File& file, RefusedFiles::Reason* reason = nullptr);
    static File::Flag parseFileFlag(const QString& word);

    // The catalogue has arrived since the last load().
    bool loaded = false;

signals:
    void dataReady();
    void error(QString message);

private:
    static QByteArray cachedData;
};
