/*
 * Derives the server's addresses from one base address, taken from the settings at each call and
 * put through acceptedBaseUrl(). The base ends in '/', so the catalogue folder resolves below it.
 * pageUrl() resolves against that folder and keeps only what isServerUrl() finds on the base's
 * scheme, host and port.
 */
#include "online/UpdateServer.h"

#include "core/AppConfig.h"
#include "online/OnlineLog.h"

#include <QHostAddress>

// Before C++17, a static constexpr array that is passed by address needs this definition outside
// the class.
constexpr char UpdateServer::builtInAddress[];

QUrl UpdateServer::baseUrl()
{
    const AppConfig& config = AppConfig::instance();
    return acceptedBaseUrl(config.updateServer, config.updateServerHttp);
}

QUrl UpdateServer::acceptedBaseUrl(const QString& address, bool allowHttp)
{
    QUrl url(address.trimmed());
    if (address.trimmed().isEmpty())
        return QUrl(QString::fromLatin1(builtInAddress));
    if (!isWebUrl(url) || !url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment()) {
        qCWarning(lcOnline) << "Update server address refused, using the built-in one:" << address;
        return QUrl(QString::fromLatin1(builtInAddress));
    }
    if (url.scheme() == QLatin1String("http") && !allowHttp && !isLoopback(url.host())) {
        qCWarning(lcOnline) << "Plain http to the update server is not allowed, using https:" << address;
        url.setScheme(QStringLiteral("https"));
        // An explicit port 80 would stay with https; -1 clears it, so that the default 443
        // applies. Another port, such as 8080, is kept.
        if (url.port() == 80)
            url.setPort(-1);
    }
    // Relative names resolve below the base address only when it ends in '/'.
    if (!url.path().endsWith(QLatin1Char('/')))
        url.setPath(url.path() + QLatin1Char('/'));
    return url;
}

QString UpdateServer::describe()
{
    return tr("Update server: %1 (the \"Update-Server\" setting in config.jsn)").arg(baseUrl().toString());
}

QUrl UpdateServer::catalogueUrl()
{
    return baseUrl().resolved(QUrl(QStringLiteral("files/update-corvex/")));
}

bool UpdateServer::isWebUrl(const QUrl& url)
{
    const QString scheme = url.scheme();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool UpdateServer::isServerUrl(const QUrl& url)
{
    const QUrl base = baseUrl();
    // Makes a written default port equal to a missing one: for https, both give 443.
    const int defaultPort = base.scheme() == QLatin1String("https") ? 443 : 80;
    return isWebUrl(url) && url.scheme() == base.scheme()
        && url.host().compare(base.host(), Qt::CaseInsensitive) == 0
        && url.port(defaultPort) == base.port(defaultPort);
}

QUrl UpdateServer::pageUrl(const QUrl& relative)
{
    if (relative.isEmpty())
        return QUrl();
    const QUrl page = catalogueUrl().resolved(relative);
    return isServerUrl(page) ? page : QUrl();
}

bool UpdateServer::isLoopback(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}
