// The firmware catalogue "updates.sqlite" as the updater reads it for a
// device of hardware id 784: its list, the descriptions and the images,
// which are checked as the updater checks them. With the top bit of the
// first byte set the rest is the file as downloaded; otherwise the target
// writes a catalogue whose table has the columns the low bits choose and
// rows from the rest: each value a kind byte (null, integer, text, blob,
// real) and its content.
#include "core/AppConfig.h"
#include "devices/firmware/FirmwareImage.h"
#include "devices/firmware/UpdatesDatabase.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

namespace {

constexpr quint16 Hardware = 784;
const char* const columns[]
    = { "hw_id", "sw_id", "variant", "name", "desc_en", "desc_cz", "desc_de", "desc_fr", "date", "data" };
constexpr int ColumnCount = int(sizeof(columns) / sizeof(columns[0]));
constexpr int MaxRows = 16;

QVariant value(Fuzz::Input& input)
{
    switch (input.byte() % 5) {
    case 0:
        return QVariant();
    case 1:
        return qint32(input.word() | input.word() << 16);
    case 2:
        return QString::fromUtf8(input.piece());
    case 3:
        return input.piece(true);
    default:
        return double(qint16(input.word())) / 8;
    }
}

// A catalogue of the columns whose bit in leftOut is clear.
void writeCatalogue(const QString& path, quint8 leftOut, Fuzz::Input& input)
{
    QFile::remove(path);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fuzz-writer"));
        db.setDatabaseName(path);
        if (!db.open())
            Fuzz::fail("cannot write a catalogue");
        QSqlQuery query(db);
        query.exec(QStringLiteral("PRAGMA journal_mode = OFF"));
        query.exec(QStringLiteral("PRAGMA synchronous = OFF"));
        QStringList kept;
        for (int i = 0; i < ColumnCount; ++i) {
            if (!(leftOut & (1 << (i % 7))) || i == 0)
                kept << QLatin1String(columns[i]);
        }
        query.exec(QStringLiteral("CREATE TABLE files (%1)").arg(kept.join(QLatin1Char(','))));
        query.prepare(QStringLiteral("INSERT INTO files VALUES (%1)")
                          .arg(QStringLiteral(",?").repeated(kept.size()).mid(1)));
        for (int row = 0; row < MaxRows && !input.atEnd(); ++row) {
            for (int i = 0; i < kept.size(); ++i)
                query.bindValue(i, i == 0 && input.byte() & 1 ? QVariant(Hardware) : value(input));
            query.exec();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fuzz-writer"));
}

} // namespace

VOLTRIM_FUZZ_APPLICATION(Fuzz::AppKind::Core)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::Input input(data, size);
    const quint8 role = input.byte();
    const QString path = AppConfig::firmwareCataloguePath();
    UpdatesDatabase::close();
    if (role & 0x80) {
        QFile file(path);
        const QByteArray bytes = input.rest();
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            Fuzz::fail("cannot write a catalogue");
    } else {
        writeCatalogue(path, role & 0x7F, input);
    }

    UpdatesDatabase catalogue;
    if (catalogue.load(Hardware)) {
        catalogue.firmwareList();
        for (int i = 0; i < catalogue.count(); ++i) {
            const FirmwareEntry entry = *catalogue.entry(i);
            catalogue.descriptions(entry.hw_id, entry.sw_id, entry.variant);
            if (const std::optional<QByteArray> image = catalogue.firmwareData(i))
                FirmwareImage(*image).isValid();
        }
    }
    UpdatesDatabase::close();
    return 0;
}
