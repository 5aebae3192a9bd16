// Writes the documents of a small update server of our own into a folder, to
// be served over http on this machine: the program feed (no newer program),
// the device feed with its firmware catalogue "updates.sqlite" (firmware for
// the simulated boot loader's gyro), and the transmitter catalogues
// "update.json" (a firmware update for every Corvex model) and "apps.json"
// (two Lua apps), with every file they list and its SHA-1 digest.
//
//   voltrim-update-catalogue FOLDER BASE-ADDRESS
//
// BASE-ADDRESS is the address the folder is served at, e.g. http://127.0.0.1:8765/,
// the value of Voltrim's "Update-Server" setting.

#include "core/ProgramVersion.h"
#include "tests/devices/fixtures/UpdaterCatalogue.h"
#include "tests/storage/TestImages.h"

#include <QBuffer>
#include <QColor>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

namespace {

// Ends in a slash because names are appended to it directly. It serves both as a path on disk and
// as a part of web addresses: "Img/logo.png" lies in "files/update-corvex/downloads/Img/logo.png",
// and its link is the base address followed by the same text.
const QString CatalogueFolder = QStringLiteral("files/update-corvex/");

// Ties each relative path to a place on disk and to the address it is served at. The first failed
// write is remembered for good, so callers can ignore the results of single writes and ask isOk()
// once at the end.
class ServerFolder
{
public:
    // The base address gets its final slash here if it lacks one, so relative paths can be
    // appended without a check.
    ServerFolder(const QString& folder, const QString& base)
        : root(folder)
        , baseAddress(base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/'))
    {
    }

    // Replaces a file that is already there. The result speaks for all writes so far, not for this
    // one alone: after one failure no later file is even opened, and the answer stays false.
    bool write(const QString& relative, const QByteArray& bytes)
    {
        const QString path = root.filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        // The flush brings out errors that buffering would hide until the file closes, such as a
        // full disk.
        ok = ok && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
        return ok;
    }

    // A file entry of the transmitter catalogues, its content served below the catalogue folder.
    QJsonObject file(const QString& destination, const QByteArray& content, const QString& flags = QString(),
        const QString& description = QString())
    {
        const QString served = CatalogueFolder + QStringLiteral("downloads/") + destination;
        write(served, content);
        // Digest and size are taken from the same bytes that were just written, so an entry always
        // describes the content it links to.
        QJsonObject entry { { "url", baseAddress + served },
            { "hash", QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Sha1).toHex()) },
            { "size", content.size() }, { "destination", destination } };
        // Without flags or a description the key is left out, rather than written with an empty
        // text.
        if (!flags.isEmpty())
            entry.insert(QStringLiteral("flags"), flags);
        if (!description.isEmpty())
            entry.insert(QStringLiteral("description"), description);
        return entry;
    }

    QString address(const QString& relative) const { return baseAddress + relative; }
    QString path(const QString& relative) const { return root.filePath(relative); }
    bool isOk() const { return ok; }

private:
    QDir root;
    QString baseAddress;
    bool ok = true;
};

QByteArray page(const QString& title, const QString& text)
{
    // Both texts go in as HTML without escaping, so a "<" or "&" in them would be read as markup.
    // The title fills both places marked %1.
    return QStringLiteral("<html><head><meta charset=\"utf-8\"><title>%1</title></head>"
                          "<body><h2>%1</h2><p>%2</p></body></html>")
        .arg(title, text)
        .toUtf8();
}

QByteArray previewIcon(const QColor& color)
{
    return pngImage(color, 64, 64);
}

// The database comes before its feed, which needs the digest of the finished file. False means
// that the database or one of the files written through the server has failed.
bool writeFeeds(ServerFolder& server)
{
    server.write(QStringLiteral("voltrim/linux_x64/Updates.xml"),
        QByteArray("<Updates><ApplicationName>Voltrim</ApplicationName><PackageUpdate><Name>voltrim</Name>"
                   "<Version>")
            + ProgramVersion + "</Version></PackageUpdate></Updates>\n");

    // The gyro of the boot-loader simulator runs 1.02; 1.10 is offered too.
    const QString catalogue = QStringLiteral("files/update/updates.sqlite");
    // The database is not written through server.write(), which would make its folder.
    QDir().mkpath(QFileInfo(server.path(catalogue)).absolutePath());
    // Versions are written with two hexadecimal digits for each part: 0x0110 is 1.10 and 0x0102 is
    // 1.02. The row with id 0 holds the introduction and no firmware.
    const QVector<CatalogueRow> rows {
        { 0, 0, 0x0100, "Introduction", "<p>Choose a device on the left to read about its firmware.</p>", "",
            "", "", "" },
        { UpdaterCatalogue::GyroId, 0, 0x0110, "Gyro", "<p>Gyro 1.10: smoother hold in gusts.</p>", "", "", "",
            BootLoaderSimulator::image(UpdaterCatalogue::gyro110()) },
        { UpdaterCatalogue::GyroId, 0, 0x0102, "Gyro", "<p>Gyro 1.02: the first release.</p>", "", "", "",
            BootLoaderSimulator::image(UpdaterCatalogue::gyro102()) },
        { UpdaterCatalogue::VarioId, 0, 0x0300, "Vario", "<p>Vario 3.00.</p>", "", "", "",
            BootLoaderSimulator::image(UpdaterCatalogue::vario300()) },
    };
    // The server does not learn of this failure, so it is reported by the return value.
    if (!writeCatalogue(server.path(catalogue), rows))
        return false;
    // The digest must cover the database as it lies on the disk, and its bytes are known only by
    // reading them back.
    QFile written(server.path(catalogue));
    const QByteArray bytes = written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray();
    server.write(QStringLiteral("files/update/Updates.xml"),
        "<Updates><Date>2026-12-01 12:00:00</Date><Url>" + server.address(catalogue).toUtf8() + "</Url><SHA1>"
            + QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex() + "</SHA1></Updates>\n");
    return server.isOk();
}

// Returns nothing: a failed write shows in server.isOk(), which main asks afterwards.
void writeTransmitterCatalogues(ServerFolder& server)
{
    QJsonArray files;
    // Building this list already writes the four files. Each entry is copied into the loop, since
    // the elements of the list itself are constant.
    for (QJsonObject entry : { server.file(QStringLiteral("Config/radio.bin"), QByteArray(256, '\x55'),
                                   QStringLiteral("forceRewrite")),
             server.file(QStringLiteral("Img/logo.png"), previewIcon(Qt::darkBlue)),
             server.file(QStringLiteral("Model/aerobat.bin"), QByteArray(512, '\x66'), QStringLiteral("optional"),
                 QStringLiteral("A new sample model")),
             server.file(QStringLiteral("Export/changes.txt"), "Firmware 4.30: longer logs, new sounds.\n",
                 QStringLiteral("downloadOnly")) }) {
        // Matches the "id" of the one update below; the two numbers must change together.
        entry.insert(QStringLiteral("idUpdate"), 1);
        files.append(entry);
    }
    // The simulated disk has hardware 677 and firmware 4.22, so this list includes it and 4.30 is
    // newer. The description names a page by its path below the catalogue folder, where it is
    // written further down.
    const QJsonObject update { { "hw", QJsonArray { 674, 675, 676, 677, 678, 679 } }, { "id", 1 },
        { "update", "4.30" }, { "releaseDate", "2026-12-01T10:00:00" },
        { "name", QJsonObject { { "en", "Firmware 4.30" } } },
        { "description", QJsonObject { { "en", "pages/firmware-4.30.html" } } } };
    server.write(CatalogueFolder + QStringLiteral("update.json"),
        QJsonDocument(QJsonObject { { "general", QJsonArray { update } }, { "files", files } }).toJson());
    server.write(CatalogueFolder + QStringLiteral("pages/firmware-4.30.html"),
        page(QStringLiteral("Firmware 4.30"), QStringLiteral("Longer logs and new sounds.")));

    // Writes the app's page and returns its entry, which names that page: "Gauges" gives
    // "pages/gauges.html". The app's files are written earlier, while the argument is built.
    const auto app = [&server](const QString& name, const QString& version, const QJsonArray& appFiles) {
        const QString pagePath = QStringLiteral("pages/") + name.toLower() + QStringLiteral(".html");
        server.write(CatalogueFolder + pagePath, page(name, QStringLiteral("A Lua app for the Corvex.")));
        return QJsonObject { { "name", QJsonObject { { "en", name } } }, { "version", version },
            { "author", "Voltrim" }, { "releaseDate", "2026-11-20T08:00:00" },
            { "hw", QJsonArray { 676, 677, 678 } }, { "files", appFiles },
            { "description", QJsonObject { { "en", pagePath } } } };
    };
    // Gauges is on the simulated disk in an older version; Weather is new.
    QJsonObject gauges = app(QStringLiteral("Gauges"), QStringLiteral("2.0"),
        { server.file(QStringLiteral("Apps/gauges.lua"), "-- gauges 2.0\n"),
            server.file(QStringLiteral("Apps/Gauges/dial.png"), previewIcon(Qt::darkGreen)) });
    // Lies beside "downloads", not in it: the icon belongs to the catalogue and is not among the
    // app's files.
    server.write(CatalogueFolder + QStringLiteral("icons/gauges.png"), previewIcon(Qt::darkGreen));
    // Must come before the array below is built, which takes the entry as it is then.
    gauges.insert(QStringLiteral("previewIcon"), QStringLiteral("icons/gauges.png"));
    const QJsonObject weather = app(QStringLiteral("Weather"), QStringLiteral("1.0"),
        { server.file(QStringLiteral("Apps/weather.lua"), "-- weather 1.0\n"),
            server.file(QStringLiteral("Img/weather.png"), previewIcon(Qt::darkCyan)) });
    server.write(CatalogueFolder + QStringLiteral("apps.json"),
        QJsonDocument(QJsonObject { { "applications", QJsonArray { gauges, weather } } }).toJson());
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);
    if (arguments.size() != 2) {
        QTextStream(stderr) << "Usage: voltrim-update-catalogue FOLDER BASE-ADDRESS\n";
        return 1;
    }
    ServerFolder server(arguments[0], arguments[1]);
    // Kept apart from the server's own state, which misses a failed database. The transmitter
    // catalogues are attempted either way.
    const bool fed = writeFeeds(server);
    writeTransmitterCatalogues(server);
    if (!fed || !server.isOk()) {
        QTextStream(stderr) << "The update server's documents could not be written in " << arguments[0] << "\n";
        return 1;
    }
    return 0;
}
