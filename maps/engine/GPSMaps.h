#pragma once

#include "core/GPSPoint.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// Static map images from one of two imagery services, one request at a time,
// each image kept in a disk cache so that a tile is never fetched twice. A
// fetched image is checked and decoded on the thread pool, and only then
// announced. The caller reads the result (image(), tile()) in its
// imageLoaded() handler before it asks for the next image.
//
// The services' base addresses and API keys are settings: config.jsn keys
// ("Maps-Google-Url", "Maps-Google-Key", "Maps-Microsoft-Url",
// "Maps-Microsoft-Key") through AppConfig, each overridden by the environment
// (VOLTRIM_MAPS_GOOGLE_URL, ..._KEY, VOLTRIM_MAPS_MICROSOFT_URL, ..._KEY).
// Without both nothing is requested; the key never appears in a logged text.
class GPSMaps : public QObject
{
    Q_OBJECT

public:
    static constexpr int ProviderCount = 2;
    // A stalled service must not hold the one request slot for long.
    static constexpr int DefaultRequestTimeout = 15000;

    GPSMaps(int provider, QObject* parent = nullptr);
    // A request under way is aborted: nobody is left to take its image.
    ~GPSMaps() override;

    // Starts loading one image, from the cache or else from the service,
    // and announces it with imageLoaded() (or connectionError()) once it is
    // decoded, away from the calling thread; a later call replaces the
    // request.
    void loadMap(int width, int height, const GPSPoint& center, int zoom, int tileX, int tileY);

    void setMap(int provider, int mapType);
    void map(int& provider, int& mapType) const;
    int provider() const { return m_provider; }
    int mapType() const { return m_mapType; }
    // The untranslated name of the current map type, as requests and cache names use it.
    QString mapTypeName() const;
    // Translated map type names of a provider (-1: the current one).
    QStringList mapTypes(int provider = -1) const;
    static QStringList providers();

    QImage image() const { return m_decoded; }
    bool hasImage() const { return !m_image.isEmpty(); }
    void clearImage();
    int zoom() const { return m_zoom; }
    GPSPoint center() const { return m_center; }
    QSize imageSize() const { return QSize(m_width, m_height); }
    QPoint tile() const { return QPoint(m_tileX, m_tileY); }

    // The request address of the last loadMap's parameters.
    QUrl buildUrl() const;
    // The cache file of a tile of the current provider and map type.
    QString cacheFileName(int tileX, int tileY, int zoom) const;
    static QString cacheFolder();
    // Deletes the cached images (files only; the folder stays); the files
    // that could not be deleted, or none.
    static QStringList clearCache();

    // Address and key of a provider's service, the environment before config.jsn.
    static QString serviceUrl(int provider);
    static QString serviceKey(int provider);
    // The current provider has both an address and a key.
    bool isServiceConfigured() const;
    // What the user must set for the current provider; empty when configured.
    QString serviceProblem() const;

    void setRequestTimeout(int milliseconds) { m_timeout = milliseconds; }

signals:
    void imageLoaded();
    void connectionError();

private slots:
    void netManagerFinished(QNetworkReply* reply);
    void netManagerFinished();

private:
    // Starts decoding a cached image; false when there is none to decode. A
    // file that is not an image is deleted and the tile requested instead.
    bool readCache(const QString& fileName);
    void dropCacheFile(const QString& fileName, const QString& reason);
    // Requests the current tile from the service, when one is configured.
    void requestTile();
    void request(const QUrl& url);
    void saveCache(const QString& fileName);
    // The text with every configured key replaced.
    static QString masked(QString text);
    static QString maskedUrl(const QUrl& url);

    QString m_cacheFolder;
    int m_zoom = 0;
    GPSPoint m_center;
    QByteArray m_image;
    QImage m_decoded;
    int m_width = 0;
    int m_height = 0;
    int m_provider = 0;
    int m_mapType = 0;
    int m_tileX = 0;
    int m_tileY = 0;
    QNetworkAccessManager* m_network = nullptr;
    QPointer<QNetworkReply> m_reply;
    int m_timeout = DefaultRequestTimeout;
    // Counts loadMap's calls, so that a cached tile decoded after another
    // was asked for is dropped.
    int m_generation = 0;
};
