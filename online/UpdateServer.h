#pragma once

#include <QCoreApplication>
#include <QString>
#include <QUrl>

// The maker's update server and the rules for addresses that reach the
// program from it. The server's feeds and catalogues carry the SHA-1 digests
// of firmware and of code that runs on the transmitter, so they are fetched
// over https; plain http is accepted only for this machine or when the
// settings allow it explicitly.
class UpdateServer
{
    Q_DECLARE_TR_FUNCTIONS(UpdateServer)

public:
    static constexpr char builtInAddress[] = "https://update.corvex-rc.com/";

    // The base address from the settings (the built-in one when none is set).
    static QUrl baseUrl();
    // The policy behind baseUrl: an address that is not a usable web address
    // gives the built-in one; plain http to another machine without
    // allowHttp is moved to https.
    static QUrl acceptedBaseUrl(const QString& address, bool allowHttp);
    // A line for messages about failed downloads: the address tried and the
    // setting that changes it, which a user otherwise finds nowhere.
    static QString describe();
    // The folder of "update.json" and "apps.json", below the base address.
    static QUrl catalogueUrl();

    // An http or https address with a host.
    static bool isWebUrl(const QUrl& url);
    // An address on the update server itself: its scheme, host and port.
    static bool isServerUrl(const QUrl& url);
    // A catalogue's page address resolved against the catalogue folder;
    // empty when it leads anywhere but the update server.
    static QUrl pageUrl(const QUrl& relative);

private:
    static bool isLoopback(const QString& host);
};
