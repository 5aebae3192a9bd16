// A zip archive restored onto a transmitter disk as the wizard restores a
// settings backup or a firmware package (chosen by bit 0 of the first byte;
// the rest is the archive). The archive is inspected as the restore page
// inspects it, then restored by the worker; nothing may be written beside
// the disk, and nothing on it may become a symbolic link.
#include "tests/fuzz/FuzzSupport.h"
#include "tests/transmitter/TransmitterFixture.h"
#include "transmitter/BackupArchiveCheck.h"
#include "transmitter/RestoreWorker.h"
#include "transmitter/TargetDisk.h"

namespace {

// Beside the disk lies only the archive.
void checkNothingBeside(const QString& folder, const QString& root)
{
    const QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    if (names != QStringList({ QStringLiteral("backup.zip"), QStringLiteral("disk") }))
        Fuzz::fail("a restore wrote beside the disk", names.join(QLatin1Char(' ')).toUtf8());
    const QMap<QString, QByteArray> written = fixture::tree(root);
    for (auto it = written.cbegin(); it != written.cend(); ++it) {
        if (it.value() == "<link>")
            Fuzz::fail("a restore made a symbolic link", it.key().toUtf8());
    }
}

} // namespace

VOLTRIM_FUZZ_APPLICATION(Fuzz::AppKind::Core)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::Input input(data, size);
    const bool package = input.byte() & 1;
    const QString folder = QDir(Fuzz::workFolder()).filePath(QStringLiteral("restore"));
    const QString root = folder + QStringLiteral("/disk");
    QDir(folder).removeRecursively();
    if (!fixture::write(root + QStringLiteral("/Config/Config.jsn"), fixture::LumoConfig))
        Fuzz::fail("cannot make the disk");
    const QString archive = folder + QStringLiteral("/backup.zip");
    if (!fixture::write(archive, input.rest()))
        Fuzz::fail("cannot write the archive");

    int backupHw = 0;
    BackupArchiveCheck::inspect(archive, fixture::LumoHw, &backupHw);

    BackupSource source;
    source.type = BackupSource::ZipFile;
    source.isUpdatePackage = package ? 1 : 0;
    source.value = archive;
    RestoreWorker worker(TargetDisk::at(root, fixture::LumoHw), source);
    fixture::Run run(&worker);
    if (!run.run())
        Fuzz::fail("a restore does not end");
    checkNothingBeside(folder, root);
    return 0;
}
