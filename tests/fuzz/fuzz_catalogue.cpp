// The update server's catalogues: the firmware updates of "update.json"
// with their file trees, and the Lua apps of "apps.json". The input is two
// bytes of transmitter hardware id, then one document read as both
// catalogues. Every file that reaches a tree must stay below its root, and a
// tree must hold no more files than were put into it.
#include "core/ConfinedPath.h"
#include "online/AppsSource.h"
#include "online/File.h"
#include "online/UpdatesSource.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

void checkTree(const Folder& root, int added)
{
    const QVector<File> files = root.getAllFiles();
    if (files.size() > added)
        Fuzz::fail("a file tree holds more files than were added to it");
    for (const File& file : files) {
        if (!ConfinedPath::isConfined(file.destination.path()))
            Fuzz::fail("a catalogue file may leave its root", file.destination.path().toUtf8());
        if (!file.destination.fits())
            Fuzz::fail("a catalogue file may have a name the transmitter's disk cannot hold",
                file.destination.path().toUtf8());
    }
    root.getSize();
    // Trees are copied with their update or app.
    const Folder copy(root);
    if (copy.getAllFiles().size() != files.size())
        Fuzz::fail("a copy of a file tree differs from it");
}

} // namespace

VOLTRIM_FUZZ_APPLICATION(Fuzz::AppKind::Core)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::Input input(data, size);
    const int hardware = input.word();
    const QByteArray catalogue = input.rest();

    const QVector<LuaApp> apps = AppsSource::appsIn(catalogue);
    for (const LuaApp& app : apps) {
        checkTree(app.files, app.files.getAllFiles().size());
        app.getMainFile();
        app.isInstalled(Fuzz::workFolder());
        app.refusal();
    }
    for (Update update : UpdatesSource::updatesIn(catalogue, hardware, apps)) {
        const QVector<File> files = UpdatesSource::updateFilesIn(catalogue, update.id);
        for (const File& file : files)
            update.root.addItem(file, file.destination.path());
        checkTree(update.root, files.size());
        update.refusal();
    }
    return 0;
}

// Qt 5.15's JSON parser leaks the earlier value of a repeated key when that
// value is an array or an object: the leak is Qt's, not the catalogue
// reader's. Full stacks let the suppression see the call into Qt.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:QJsonDocument::fromJson\n";
}

extern "C" const char* __asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}
