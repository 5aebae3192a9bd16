// Loading a device definition as a configuration window does: a file of our
// own folder for a device of hardware type 784 and protocol 1 (the kind of our
// variometer), then what the window asks of every item of the page. The first
// byte chooses the page (low four bits) and whether only the parameters are
// loaded, as the parameter table does (bit 4); the rest is the file's JSON.
// Built with FUZZ_PAGE_BUILDER, it also makes the properties of every item's
// view as the configuration window's page builder does.
#include "core/JsonStreams.h"
#include "devices/base/Device.h"
#include "devices/definitions/DeviceSettings.h"
#include "tests/fuzz/FuzzSupport.h"

#ifdef FUZZ_PAGE_BUILDER
#include "devicewindows/MorlinkPageBuilder.h"
#endif

namespace {

#ifdef FUZZ_PAGE_BUILDER
// The views of the page: a bitmap names a file of the program's folder only,
// and a label without expressions shows its text as it is.
void buildViews(DeviceSettings& settings)
{
    const MorlinkPageBuilder builder(settings);
    for (int i = 0; i < settings.itemCount(); ++i) {
        const DevPageItem* item = settings.item(i);
        MorlinkPageBuilder::rootFunction(item->itemType);
        const QVariantMap properties = builder.itemProperties(*item);
        builder.listChoices(*item);
        builder.isComponentVisible(i);
        const QString text = QString::fromUtf8(item->text.text());
        const QString label = builder.parseExprLabel(text);
        if (!text.contains(QLatin1Char('{')) && label != text)
            Fuzz::fail("a label without expressions changes", label.toUtf8());
        if (item->itemType == DevPageItem::Bitmap) {
            const QString bitmap = properties.value(QStringLiteral("pText")).toString();
            if (bitmap.contains(QLatin1Char('/')) || bitmap.contains(QLatin1Char('\\')) || bitmap == QLatin1String(".."))
                Fuzz::fail("a bitmap names a file outside the program's folder", bitmap.toUtf8());
        }
    }
}
#endif

// What a window reads of a loaded page.
void showPage(DeviceSettings& settings)
{
    for (int i = 0; i < settings.itemCount(); ++i) {
        const DevPageItem* item = settings.item(i);
        settings.isItemVisible(item);
        settings.isItemReadOnly(item);
        settings.findParam(item->paramId);
        settings.findCommand(item->commandId);
        settings.evaluate(item->showIf);
        int count = 0;
        const qint16* values = nullptr;
        if (const char* const* entries = settings.listEntries(item->listId, &count, &values)) {
            for (int entry = 0; entry < count; ++entry)
                qstrlen(entries[entry]);
        }
    }
    for (int i = 0; i < settings.paramCount(); ++i)
        settings.findParamByAddress(settings.paramAt(i)->address);
    // The serial worker and every window hold copies.
    const DeviceSettings copy(settings);
    if (copy.itemCount() != settings.itemCount() || copy.paramCount() != settings.paramCount())
        Fuzz::fail("a copy of the definition differs from it");
#ifdef FUZZ_PAGE_BUILDER
    buildViews(settings);
#endif
}

} // namespace

VOLTRIM_FUZZ_APPLICATION(Fuzz::AppKind::Core, Fuzz::Setup::Definitions)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const XxteaKey key = *binFileKey(JsonBinFileReader::CipheredMode);
    Fuzz::Input input(data, size);
    const quint8 choice = input.byte();
    Fuzz::writeFile(QStringLiteral("Devices/Fuzzed.bin"), binFileImage(input.rest(), 0, key));
    DeviceSettings settings;
    const Device device = Fuzz::varioRecord("Fuzzed");
    if (choice & 0x10) {
        if (settings.loadParams(device) == Error::Ok)
            showPage(settings);
        return 0;
    }
    if (settings.loadPage(device, choice & 0x0F, nullptr, true) == Error::Ok)
        showPage(settings);
    // A second page of the same definition keeps what the first one loaded.
    if (settings.loadPage(device, (choice & 0x0F) + 1, nullptr, false) == Error::Ok)
        showPage(settings);
    return 0;
}
