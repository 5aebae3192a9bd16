// The settings file "config.jsn" as the program reads it at start-up. Read
// settings are written back; reading that file and writing it again gives
// the same file.
#include "core/AppConfig.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QDir>
#include <QFile>

namespace {

QByteArray savedSettings()
{
    if (AppConfig::instance().save() != Error::Ok)
        Fuzz::fail("read settings cannot be written");
    QFile file(QDir(Fuzz::workFolder()).filePath(QStringLiteral("config.jsn")));
    if (!file.open(QIODevice::ReadOnly))
        Fuzz::fail("written settings cannot be read");
    return file.readAll();
}

} // namespace

VOLTRIM_FUZZ_APPLICATION(Fuzz::AppKind::Core)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::writeFile(QStringLiteral("config.jsn"), QByteArray(reinterpret_cast<const char*>(data), int(size)));
    AppConfig& config = AppConfig::instance();
    if (config.load(Fuzz::workFolder()) != Error::Ok)
        return 0;
    const QByteArray first = savedSettings();
    if (config.load(Fuzz::workFolder()) != Error::Ok)
        Fuzz::fail("written settings cannot be read again", first);
    const QByteArray second = savedSettings();
    if (second != first)
        Fuzz::fail("settings read again are written otherwise", first + "\n" + second);
    return 0;
}
