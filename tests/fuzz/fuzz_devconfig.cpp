// Importing a "DevConfig" file into the variometer's loaded definition, as
// its configuration window does. An import that succeeds is exported; that
// export imported into a fresh definition exports the same file again.
#include "devices/definitions/DeviceSettings.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QDir>
#include <QFile>

namespace {

QByteArray exported(const DeviceSettings& settings, const QString& name)
{
    const QString path = QDir(Fuzz::workFolder()).filePath(name);
    if (settings.exportJson(path, QStringLiteral("Fuzzed")) != Error::Ok)
        Fuzz::fail("an imported configuration cannot be exported");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        Fuzz::fail("the exported configuration cannot be read");
    return file.readAll();
}

} // namespace

VOLTRIM_FUZZ_APPLICATION(Fuzz::AppKind::Core, Fuzz::Setup::Definitions)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const DeviceSettings vario = Fuzz::loadedVario();
    const QString path = Fuzz::writeFile(
        QStringLiteral("import.json"), QByteArray(reinterpret_cast<const char*>(data), int(size)));
    DeviceSettings settings(vario);
    if (settings.importJson(path) != Error::Ok)
        return 0;
    const QByteArray first = exported(settings, QStringLiteral("first.json"));
    DeviceSettings again(vario);
    if (again.importJson(QDir(Fuzz::workFolder()).filePath(QStringLiteral("first.json"))) != Error::Ok)
        Fuzz::fail("an exported configuration cannot be imported", first);
    const QByteArray second = exported(again, QStringLiteral("second.json"));
    if (second != first)
        Fuzz::fail("exporting the imported export gives another file", first + "\n" + second);
    return 0;
}
