#pragma once

// The app the app steps' tests put on a transmitter, served by a test's
// server, and an install of it run to its end.

#include "online/LuaApp.h"
#include "tests/transmitter/ServedFile.h"
#include "transmitter/AppDownloader.h"

#include <QSignalSpy>

namespace fixture {

// Its files by destination: in its own folder, directly in "Apps" and in
// other top-level folders of the disk. version names the content.
inline QList<QPair<QString, QByteArray>> weatherFiles(const QByteArray& version)
{
    return { { "Apps/weather.lua", "main " + version }, { "Apps/Weather/icons.png", "icons " + version },
        { "Img/weather.png", "image " + version }, { "Widgets/Weather/w.lua", "widget " + version } };
}

// Adds a file that the server serves with that content.
inline void addServed(
    LocalHttpServer& server, LuaApp& app, const QString& destination, const QByteArray& content)
{
    app.files.addItem(servedFile(server, destination, content), destination);
}

inline LuaApp weather(LocalHttpServer& server, const QByteArray& version)
{
    LuaApp app;
    app.name = ServerLine(QStringLiteral("Weather"));
    app.version = ServerLine(QString::fromLatin1(version));
    for (const auto& entry : weatherFiles(version))
        addServed(server, app, entry.first, entry.second);
    return app;
}

struct InstallOutcome
{
    bool ok = false;
    QString errorText;
    bool done = false; // put whole on the transmitter it began on
    QList<int> counts; // the files fetched, as each was told
    int finished = 0; // times the end was told
};

// Installs the app on that transmitter and waits for the end.
inline InstallOutcome install(const TargetDisk& target, const LuaApp& app)
{
    AppDownloader downloader(target, &app);
    QSignalSpy finished(&downloader, &AppDownloader::finished);
    QSignalSpy counts(&downloader, &AppDownloader::filesDownloaded);
    downloader.download();
    if (finished.isEmpty())
        finished.wait(10000);
    InstallOutcome outcome;
    outcome.ok = downloader.isOk();
    outcome.errorText = downloader.getErrorText();
    outcome.done = downloader.isDone();
    for (const QList<QVariant>& count : qAsConst(counts))
        outcome.counts.append(count.first().toInt());
    outcome.finished = finished.size();
    return outcome;
}

} // namespace fixture
