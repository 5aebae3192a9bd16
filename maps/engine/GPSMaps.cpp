/*
 * Produces a map image for a tile, from the disk cache when the tile's file is there and over the
 * network otherwise. loadMap() stores the request in the members, and buildUrl(), request() and
 * the decode calls read it from there. Both paths end in a decode callback that fills m_image and
 * m_decoded together before it emits imageLoaded(); a failed load ends in connectionError(). The
 * network path also saves the received bytes, so that the next loadMap() of the same tile finds
 * them.
 */
#include "maps/engine/GPSMaps.h"

#include "core/AppConfig.h"
#include "maps/engine/MapsLog.h"
#include "online/DownloadLimits.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

// The path and query are templates that buildUrl() fills: %1 is the map type, %2 and %3 latitude
// and longitude, %4 the zoom, %5 and %6 width and height, and %7, replaced in the query only, the
// key.
struct Provider
{
    const char* name;
    const char* mapTypes[4]; // empty slots are null
    const char* path;
    const char* query;
    const char* environment; // prefix of the environment variables
};

// A row's position is the provider number, which also indexes mapServiceUrl and mapServiceKey in
// AppConfig, so rows cannot be reordered here alone. The names stay untranslated in the table
// because requests and cache file names are built from them.
const Provider providerTable[GPSMaps::ProviderCount] = {
    { "Google",
        { QT_TRANSLATE_NOOP("GPSMaps", "roadmap"), QT_TRANSLATE_NOOP("GPSMaps", "satellite"),
            QT_TRANSLATE_NOOP("GPSMaps", "terrain"), QT_TRANSLATE_NOOP("GPSMaps", "hybrid") },
        "/maps/api/staticmap", "maptype=%1&center=%2,%3&zoom=%4&size=%5x%6&key=%7&format=png8",
        "VOLTRIM_MAPS_GOOGLE" },
    { "Microsoft",
        { QT_TRANSLATE_NOOP("GPSMaps", "Road"), QT_TRANSLATE_NOOP("GPSMaps", "AerialWithLabels"), nullptr,
            nullptr },
        "/REST/v1/Imagery/Map/%1/%2,%3/%4", "mapSize=%5,%6&key=%7", "VOLTRIM_MAPS_MICROSOFT" },
};

// setMap() takes this count as the upper bound of a map type index, so the filled slots must come
// before the null ones: Microsoft has 2, which admits 0 and 1.
int mapTypeCount(int provider)
{
    int count = 0;
    for (const char* name : providerTable[provider].mapTypes)
        count += name ? 1 : 0;
    return count;
}

// Fixed notation keeps exponents out of the address: 0.00001 becomes "0.000010", not "1e-05". The
// decimal separator is a point in every locale.
QString fixed6(double value)
{
    return QString::number(value, 'f', 6);
}

// What a reply carries of the request that produced it, so that its image is
// cached under the name of that request even after the map type changed.
const char* const cacheNameProperty = "voltrimCacheName";

} // namespace

// An unknown provider is clamped to the nearest row here, so 7 becomes 1, while setMap() turns it
// into 0.
GPSMaps::GPSMaps(int provider, QObject* parent)
    : QObject(parent)
    , m_cacheFolder(cacheFolder())
    , m_provider(qBound(0, provider, ProviderCount - 1))
    , m_network(AppConfig::instance().network)
{
}

GPSMaps::~GPSMaps()
{
    if (m_reply) {
        // Disconnected first, because abort() emits finished() at once and would call back into an
        // object being destroyed.
        m_reply->disconnect(this);
        m_reply->abort();
        delete m_reply;
    }
}

QString GPSMaps::cacheFolder()
{
    return AppConfig::dataFolder() + QDir::separator() + QStringLiteral("maps");
}

QStringList GPSMaps::providers()
{
    QStringList names;
    for (const Provider& provider : providerTable)
        names.append(QString::fromLatin1(provider.name));
    return names;
}

void GPSMaps::setMap(int provider, int mapType)
{
    // Layouts come from files: an unknown provider or map type falls back to the first.
    m_provider = provider >= 0 && provider < ProviderCount ? provider : 0;
    // The limit depends on the provider, so m_provider must be set before this: type 3 stays 3 for
    // Google but becomes 0 for Microsoft.
    m_mapType = mapType >= 0 && mapType < mapTypeCount(m_provider) ? mapType : 0;
    clearImage();
}

void GPSMaps::map(int& provider, int& mapType) const
{
    provider = m_provider;
    mapType = m_mapType;
}

QString GPSMaps::mapTypeName() const
{
    return QString::fromLatin1(providerTable[m_provider].mapTypes[m_mapType]);
}

QStringList GPSMaps::mapTypes(int provider) const
{
    // A number outside the table selects the current provider, so 2 acts like the default -1.
    const int index = provider < 0 || provider >= ProviderCount ? m_provider : provider;
    QStringList names;
    for (const char* name : providerTable[index].mapTypes) {
        if (name)
            names.append(QCoreApplication::translate("GPSMaps", name));
    }
    return names;
}

// Both forms go together: hasImage() looks at the encoded bytes and image() returns the decoded
// picture, so clearing one alone would make them disagree.
void GPSMaps::clearImage()
{
    m_image.clear();
    m_decoded = QImage();
}

QString GPSMaps::serviceUrl(int provider)
{
    const int index = qBound(0, provider, ProviderCount - 1);
    const QString variable = QString::fromLatin1(providerTable[index].environment) + QStringLiteral("_URL");
    const QString fromEnvironment = qEnvironmentVariable(variable.toLatin1().constData());
    // A variable that is set but empty counts as not set, and the value from the configuration is
    // used.
    return fromEnvironment.isEmpty() ? AppConfig::instance().mapServiceUrl[index] : fromEnvironment;
}

QString GPSMaps::serviceKey(int provider)
{
    const int index = qBound(0, provider, ProviderCount - 1);
    const QString variable = QString::fromLatin1(providerTable[index].environment) + QStringLiteral("_KEY");
    const QString fromEnvironment = qEnvironmentVariable(variable.toLatin1().constData());
    return fromEnvironment.isEmpty() ? AppConfig::instance().mapServiceKey[index] : fromEnvironment;
}

bool GPSMaps::isServiceConfigured() const
{
    return serviceProblem().isEmpty();
}

QString GPSMaps::serviceProblem() const
{
    const QString name = QString::fromLatin1(providerTable[m_provider].name);
    const QString environment = QString::fromLatin1(providerTable[m_provider].environment);
    // The address needs both a scheme and a host; a bare host name without a scheme is reported as
    // missing. The address is checked before the key, so with both absent the user is told of the
    // address first.
    const QUrl base(serviceUrl(m_provider), QUrl::StrictMode);
    if (!base.isValid() || base.scheme().isEmpty() || base.host().isEmpty())
        return tr("No address of the %1 map service: set \"Maps-%1-Url\" in config.jsn or %2_URL.")
            .arg(name, environment);
    if (serviceKey(m_provider).isEmpty())
        return tr("No API key of the %1 map service: set \"Maps-%1-Key\" in config.jsn or %2_KEY.")
            .arg(name, environment);
    return QString();
}

QUrl GPSMaps::buildUrl() const
{
    const Provider& provider = providerTable[m_provider];
    QString base = serviceUrl(m_provider);
    // The path templates begin with a slash, so trailing ones are cut to avoid a double slash at
    // the joint.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    const QString type = mapTypeName();
    const QString lat = fixed6(m_center.lat);
    const QString lng = fixed6(m_center.lng);
    const QString zoom = QString::number(m_zoom);
    const QString width = QString::number(m_width);
    const QString height = QString::number(m_height);
    // The key is percent-encoded so that no character of it can change the query.
    const QString key = QString::fromLatin1(QUrl::toPercentEncoding(serviceKey(m_provider)));
    QString path = QString::fromLatin1(provider.path);
    QString query = QString::fromLatin1(provider.query);
    for (QString* text : { &path, &query }) {
        text->replace(QLatin1String("%1"), type)
            .replace(QLatin1String("%2"), lat)
            .replace(QLatin1String("%3"), lng)
            .replace(QLatin1String("%4"), zoom)
            .replace(QLatin1String("%5"), width)
            .replace(QLatin1String("%6"), height);
    }
    // The key goes in last because its percent-encoding can look like a placeholder: a slash in it
    // becomes "%2F", and the loop above would have put the latitude in place of its "%2".
    query.replace(QLatin1String("%7"), key);
    return QUrl(base + path + QLatin1Char('?') + query, QUrl::TolerantMode);
}

// The three numbers fill %1 to %3 one by one, then the last call fills %4 to %6 in a single pass,
// so a percent sign in the folder's path is not taken for a placeholder. Tile 3, 5 at zoom 12
// gives "Google-roadmap-3-5-12.png" in the cache folder.
QString GPSMaps::cacheFileName(int tileX, int tileY, int zoom) const
{
    return QStringLiteral("%6/%4-%5-%1-%2-%3.png")
        .arg(tileX)
        .arg(tileY)
        .arg(zoom)
        .arg(QString::fromLatin1(providerTable[m_provider].name), mapTypeName(), m_cacheFolder);
}

void GPSMaps::loadMap(int width, int height, const GPSPoint& center, int zoom, int tileX, int tileY)
{
    m_zoom = zoom;
    m_height = height;
    m_width = width;
    m_center = center;
    m_tileX = tileX;
    m_tileY = tileY;
    clearImage();

    // Must be raised before readCache(), whose callback captures the new value and compares it
    // when the decoding is done.
    ++m_generation;
    // True means only that decoding has started; if the file then proves damaged, the callback
    // calls requestTile() itself.
    if (!readCache(cacheFileName(tileX, tileY, zoom)))
        requestTile();
}

// Without a configured service connectionError() is emitted right here, possibly before loadMap()
// has returned, so a caller must be connected before it calls loadMap().
void GPSMaps::requestTile()
{
    if (!isServiceConfigured()) {
        qCDebug(lcMaps).noquote() << serviceProblem();
        emit connectionError();
        return;
    }
    request(buildUrl());
}

bool GPSMaps::readCache(const QString& fileName)
{
    QFile file(fileName);
    if (!file.exists())
        return false;
    if (file.size() <= DownloadLimits::MaxBytes && file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        file.close();
        // A cached tile came from the network as well: it is decoded as
        // the answer was, away from the window's thread.
        DownloadLimits::decodeImageLater(bytes, this,
            [this, bytes, fileName, generation = m_generation](
                const QImage& decoded, const QString& reason, bool pictureAtFault) {
                // A later loadMap asked for another tile meanwhile.
                if (generation != m_generation)
                    return;
                if (!decoded.isNull()) {
                    m_image = bytes;
                    m_decoded = decoded;
                    emit imageLoaded();
                    return;
                }
                // A tile kept for a field without network goes only for a
                // fault of its own, never for the decoder's.
                if (!pictureAtFault) {
                    qCDebug(lcMaps).noquote() << "Map cache file kept, not shown:" << fileName << reason;
                    emit connectionError();
                    return;
                }
                // The generation check above has shown that the position, zoom and size in the
                // members are still those of this tile, so requestTile() can use them.
                dropCacheFile(fileName, reason);
                requestTile();
            },
            { QSize(m_width, m_height), nullptr });
        return true;
    }
    dropCacheFile(fileName, file.errorString());
    return false;
}

void GPSMaps::dropCacheFile(const QString& fileName, const QString& reason)
{
    // A damaged entry would show a white tile forever: drop it and fetch again.
    qCDebug(lcMaps).noquote() << "Damaged map cache file removed:" << fileName << reason;
    QFile::remove(fileName);
}

void GPSMaps::request(const QUrl& url)
{
    qCDebug(lcMaps).noquote().nospace()
        << QStringLiteral("Loading path: %1 \nPosition: ").arg(maskedUrl(url)) << QPoint(m_tileX, m_tileY);
    // Keeps hasImage() false while the request runs and after it fails, so an earlier tile cannot
    // pass for this one.
    clearImage();
    if (!m_network) {
        emit connectionError();
        return;
    }
    QNetworkRequest request(url);
    // Redirects are not followed by the network manager; netManagerFinished() finds the target and
    // reports it as a failure.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(m_timeout);
    QNetworkReply* reply = m_network->get(request);
    m_reply = reply;
    reply->setProperty(cacheNameProperty, cacheFileName(m_tileX, m_tileY, m_zoom));
    DownloadLimits::limitReply(
        reply, maskedUrl(url), [](const QString& refusal) { qCDebug(lcMaps).noquote() << refusal; });
    // A reply that is already finished may have emitted its signal before the connect below, so it
    // is handled directly.
    if (reply->isFinished()) {
        netManagerFinished(reply);
        return;
    }
    connect(reply, &QNetworkReply::finished, this, QOverload<>::of(&GPSMaps::netManagerFinished));
}

void GPSMaps::netManagerFinished()
{
    if (QNetworkReply* reply = qobject_cast<QNetworkReply*>(sender()))
        netManagerFinished(reply);
}

void GPSMaps::netManagerFinished(QNetworkReply* reply)
{
    // Scheduled first so that every return below is covered. The reply stays usable until control
    // is back in the event loop, and m_reply, a QPointer, becomes null when it is deleted.
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        // Qt's error text can contain the requested address, and with it the key, so it is masked
        // too.
        qCDebug(lcMaps).noquote() << "Error in" << maskedUrl(reply->url()) << ":"
                                  << masked(reply->errorString());
        emit connectionError();
        return;
    }
    // A redirect arrives without an error, so it has to be looked for separately before the body
    // is taken for an image.
    const QVariant target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute);
    if (target.isValid()) {
        qCDebug(lcMaps).noquote() << "must go to:" << maskedUrl(reply->url().resolved(target.toUrl()));
        emit connectionError();
        return;
    }
    const QByteArray bytes = reply->readAll();
    reply->close();
    // Address and cache name are copied out of the reply because the decode callback can run after
    // the reply has been deleted.
    const QString address = maskedUrl(reply->url());
    const QString cacheName = reply->property(cacheNameProperty).toString();
    // The image's size is read from its header before it is decoded, away
    // from the window's thread.
    DownloadLimits::decodeImageLater(bytes, this,
        [this, bytes, address, cacheName](const QImage& decoded, const QString& reason, bool) {
            if (decoded.isNull()) {
                // Only images enter the cache; anything else would stay there as a blank tile.
                qCDebug(lcMaps).noquote()
                    << "Not an image from" << address << ":" << bytes.size() << "bytes," << reason;
                emit connectionError();
                return;
            }
            // Set before saveCache(), which writes m_image, and before the signal, whose handlers
            // read the image.
            m_image = bytes;
            m_decoded = decoded;
            saveCache(cacheName);
            emit imageLoaded();
        },
        { QSize(m_width, m_height), nullptr });
}

// A failure here is only logged; the image in memory is still announced by the caller.
void GPSMaps::saveCache(const QString& fileName)
{
    if (m_image.isEmpty())
        return;
    if (!QDir().mkpath(m_cacheFolder)) {
        qCDebug(lcMaps).noquote() << tr("Error saving maps cache");
        return;
    }
    // Written beside its final name and renamed, so a full disk or a crash
    // leaves no partial image in the cache.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(m_image) != m_image.size() || !file.commit())
        qCDebug(lcMaps).noquote() << tr("Error saving maps cache") << fileName << file.errorString();
}

// Removes whatever files the folder holds, not just those named by cacheFileName(), and leaves
// subfolders alone. A missing folder counts as already empty.
QStringList GPSMaps::clearCache()
{
    QDir folder(cacheFolder());
    QStringList kept;
    if (!folder.exists())
        return kept;
    // Links are removed themselves, never what they point to.
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!folder.remove(name))
            kept.append(folder.filePath(name));
    }
    return kept;
}

QString GPSMaps::masked(QString text)
{
    for (int provider = 0; provider < ProviderCount; ++provider) {
        const QString key = serviceKey(provider);
        // Replacing an empty string would insert the marker between all characters of the text.
        if (key.isEmpty())
            continue;
        // Both spellings are replaced, since an address carries the encoded key and other texts
        // may carry the plain one.
        text.replace(QString::fromLatin1(QUrl::toPercentEncoding(key)), QStringLiteral("<key>"));
        text.replace(key, QStringLiteral("<key>"));
    }
    return text;
}

QString GPSMaps::maskedUrl(const QUrl& url)
{
    // Empties the value of a "key" parameter whatever it is, so a key that is no longer configured
    // stays out of the log too: "&key=abc&format=png8" becomes "&key=&format=png8".
    static const QRegularExpression keyValue(QStringLiteral("([?&]key=)[^&#]*"));
    return masked(url.toString().replace(keyValue, QStringLiteral("\\1")));
}
