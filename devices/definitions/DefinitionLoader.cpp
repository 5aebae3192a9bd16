/*
 * Reads a device's definition file into the shared DeviceSettings. loadPage and loadParams set the
 * hardware, protocol and page wanted, then parseFile has the JSON parser pass its values to
 * sectionCallback. From there processSection drops sections that are already loaded or meant for
 * another target or language, and gives the rest to the reader of their kind. The language filter
 * works only once a language is chosen, so the Lang section has to come before the sections it
 * should filter. finish runs after the file is read, and a failed load leaves the settings
 * cleared.
 */
#include "devices/definitions/DefinitionLoader.h"

#include "core/Json.h"
#include "core/JsonStreams.h"
#include "core/LanguageCode.h"
#include "devices/base/Device.h"
#include "devices/definitions/DeviceSettings.h"

#include <QDir>

#include <cstring>

namespace {

struct KindName
{
    const char* name;
    quint8 kind;
};

struct ItemTypeName
{
    const char* name;
    DevPageItem::Type type;
};

constexpr ItemTypeName itemTypes[] = {
    { "openRow", DevPageItem::OpenRow },
    { "label", DevPageItem::Label },
    { "link", DevPageItem::Link },
    { "list", DevPageItem::List },
    { "int", DevPageItem::Int },
    { "channel", DevPageItem::Channel },
    { "command", DevPageItem::Command },
    { "button", DevPageItem::Button },
    { "time", DevPageItem::Time },
    { "date", DevPageItem::Date },
    { "input", DevPageItem::Input },
    { "hidden", DevPageItem::Hidden },
    { "bitmap", DevPageItem::Bitmap },
    { "chart", DevPageItem::Chart },
    { "text", DevPageItem::Text },
};

// PageFound is not among these flags: it belongs to one page and is cleared at each loadPage.
constexpr quint8 AllLoadedFlags = DeviceSettings::ParamsLoaded | DeviceSettings::ListsLoaded
    | DeviceSettings::HiddenLoaded | DeviceSettings::CommandsLoaded;

int intOr(const JsonObject& object, const char* key, int fallback)
{
    const qint32* value = jsonGetInt(key, &object);
    return value ? *value : fallback;
}

bool flagOf(const JsonObject& object, const char* key)
{
    return intOr(object, key, 0) != 0;
}

// A text that does not fit a fixed buffer leaves it empty rather than stale.
void assignOrEmpty(CString& target, const CString* text)
{
    // A null text leaves the target as it was; only a text that fails to fit clears it.
    if (text && target.assign(*text) != 0)
        target.clear();
}

void copyLanguage(char* target, const char* code)
{
    // Room for two characters and the terminating zero, so "eng" would be kept as "en". The target
    // must hold at least three bytes.
    qstrncpy(target, code, 3);
}

// The integers an integer or an array of integers holds (up to the first
// element of another kind).
template<typename Visit> void forEachInt(const JsonValue* value, Visit visit)
{
    if (!value)
        return;
    if (const qint32* number = value->asInt()) {
        visit(*number);
        return;
    }
    const JsonArray* array = value->asArray();
    for (int i = 0; array && jsonIntAt(i, array); ++i)
        visit(*jsonIntAt(i, array));
}

} // namespace

// Only a reference is kept, so the settings must outlive the loader.
DefinitionLoader::DefinitionLoader(DeviceSettings& target)
    : settings(target)
{
}

// Slashes and ".." are refused, so a name cannot lead out of the definition folder. "pump-2.1"
// passes, "a..b" and "sub/pump" do not, and neither does a null or empty name.
bool DefinitionLoader::isAcceptableName(const char* name)
{
    if (!name || !*name || std::strstr(name, ".."))
        return false;
    for (const char* p = name; *p; ++p) {
        const char c = *p;
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
            || c == ' ' || c == '_' || c == '.' || c == '-';
        if (!allowed)
            return false;
    }
    return true;
}

// Works in up to two passes. A change of hardware or protocol, or a reload, first reads the
// device's own file whole. If the page is still not found, or the definition was kept from before,
// a second pass reads the linked file, or the device's own file when none is named.
ErrorCode DefinitionLoader::loadPage(const Device& device, int page, const char* file, bool reload)
{
    settings.name.clear();
    // Must be worked out before hw and protocol are overwritten below, or a change of device would
    // go unnoticed.
    const bool full = device.hw != settings.hw || device.protocol != settings.protocol || reload;
    if (full) {
        settings.params.clear();
        settings.paramIndex.clear();
        settings.lists.clear();
        settings.hiddenRules.clear();
        settings.commands.clear();
        settings.hwIds.clear();
        settings.protocols.clear();
        settings.loadFlags &= quint8(~AllLoadedFlags);
        // Without a reload the chosen language survives a change of device, because readLang keeps
        // a language that is already set. Clearing it here makes readLang choose again.
        if (reload) {
            settings.lang[0] = '\0';
            settings.fileLang[0] = '\0';
        }
    }
    settings.items.clear();
    settings.loadFlags &= quint8(~DeviceSettings::PageFound);
    settings.hw = device.hw;
    settings.protocol = device.protocol;
    settings.address = device.id;
    settings.versionMajor = device.versionMajor;
    settings.versionMinor = device.versionMinor;
    if (settings.hw == 0 || settings.protocol == 0)
        return Error::PortNotOpened;
    settings.pageId = quint8(page);
    // Keeps the full number for the comparison with a section's pageId, while settings.pageId
    // holds only its low 8 bits.
    requestedPage = page;

    if (full) {
        // A damaged definition is refused whole, even when a linked file
        // could still supply the page.
        const ErrorCode result = parseFile(device.name, AllSections);
        if (result != Error::Ok) {
            settings.clear();
            return result;
        }
        // Falls back to a language the file has. With "de" chosen and page 1 present only in "en",
        // fileLang is "en" and the second pass reads the "en" sections. If page 1 exists in "de",
        // fileLang is "de" and nothing changes.
        if (!(settings.loadFlags & DeviceSettings::PageFound) && settings.fileLang[0])
            copyLanguage(settings.lang, settings.fileLang);
    }
    if (!(settings.loadFlags & DeviceSettings::PageFound)) {
        // Marking these as loaded makes processSection skip them, so a linked file cannot add
        // parameters or hidden rules to the device's own. The flags for lists and commands are set
        // only at the end of a successful load, so what the first pass read of them is dropped
        // below and read afresh, in the language settled above.
        settings.loadFlags |= DeviceSettings::ParamsLoaded | DeviceSettings::HiddenLoaded;
        // Lists and commands not kept from an earlier load are read again.
        if (!(settings.loadFlags & DeviceSettings::ListsLoaded))
            settings.lists.clear();
        if (!(settings.loadFlags & DeviceSettings::CommandsLoaded))
            settings.commands.clear();
        const ErrorCode result = parseFile(file && *file ? file : device.name, AllSections);
        if (result != Error::Ok) {
            settings.clear();
            return result;
        }
        // The file was sound but has no such page for this hardware, protocol and language.
        if (!(settings.loadFlags & DeviceSettings::PageFound)) {
            settings.clear();
            return Error::BadContent;
        }
    }
    finish();
    // Set last, so that the next page of the same hardware and protocol skips these sections and
    // reads only its page.
    settings.loadFlags |= AllLoadedFlags;
    return Error::Ok;
}

// Takes only the Params and Lang sections of the device's own file. No page is asked for, so a
// definition without pages is accepted here, unlike in loadPage.
ErrorCode DefinitionLoader::loadParams(const Device& device)
{
    settings.clear();
    settings.hw = device.hw;
    settings.protocol = device.protocol;
    settings.address = device.id;
    settings.pageId = 0;
    if (settings.hw == 0 || settings.protocol == 0)
        return Error::PortNotOpened;
    requestedPage = -1;
    const ErrorCode result = parseFile(device.name, ParamsSection | LangSection);
    if (result != Error::Ok) {
        settings.clear();
        return result;
    }
    finish();
    settings.loadFlags |= DeviceSettings::ParamsLoaded;
    return Error::Ok;
}

// Has to wait for the end of the file, because a page may ask for parameters whose Params section
// comes later. The loads are applied last, as they look parameters up in the finished list.
void DefinitionLoader::finish()
{
    settings.sortParams();
    settings.buildParamIndex();
    applyLoads();
}

ErrorCode DefinitionLoader::parseFile(const char* fileName, quint8 sectionKinds)
{
    if (!isAcceptableName(fileName)) {
        qCWarning(lcDefinitions).noquote()
            << "Refused definition file name" << QString::fromLocal8Bit(fileName);
        return Error::FileNotFound;
    }
    const QString path = QDir(DeviceSettings::definitionFolder())
                             .filePath(QString::fromLocal8Bit(fileName) + QStringLiteral(".bin"));
    // sectionCallback compares each section's kind with this mask, so it must be set before the
    // parse starts.
    kinds = sectionKinds;
    JsonBinFileReader reader(path);
    Json json;
    const JsonStatus status = json.parse(reader, &DefinitionLoader::sectionCallback, this);
    if (status == JsonError::Ok)
        return Error::Ok;
    if (status == JsonError::Stream && json.line() == 1) {
        qCWarning(lcDefinitions).noquote() << "Cannot read definition file" << path;
        return Error::FileNotFound;
    }
    qCWarning(lcDefinitions).noquote()
        << "Damaged definition file" << path << "line" << json.line() << "status" << status;
    return Error::FileError;
}

// Decides for a parsed value whether it is kept for its parent (true) or is finished with (false).
// A section is handled here and then dropped, also when its kind is unknown or not wanted in this
// load.
bool DefinitionLoader::sectionCallback(JsonValue* item, int* result, void* user)
{
    static constexpr KindName sectionKinds[] = {
        { "Params", ParamsSection },
        { "Lang", LangSection },
        { "Page", PageSection },
        { "Lists", ListsSection },
        { "Hidden", HiddenSection },
        { "Commands", CommandsSection },
    };
    const JsonObject* object = item->asObject();
    const CString* type = object ? jsonGetString("Type", object) : nullptr;
    // Section entries and page items stay for the section that holds them.
    if (!type)
        return true;
    auto* loader = static_cast<DefinitionLoader*>(user);
    for (const KindName& kind : sectionKinds) {
        if (qstricmp(type->text(), kind.name) != 0 || !(loader->kinds & kind.kind))
            continue;
        const int status = loader->processSection(*object, kind.kind);
        // A section meant for another device or language is normal in a shared file and is passed
        // over; any other status is reported as a failure of the parse.
        if (status != Applies && status != NotApplicable)
            *result = status;
        break;
    }
    return false;
}

int DefinitionLoader::processSection(const JsonObject& section, int kind)
{
    // Handled before the checks below: a Lang section is not tested for hardware or protocol, and
    // the language filter depends on what it chooses.
    if (kind == LangSection)
        return readLang(section);

    // Kinds that a definition already holds are not read again.
    quint8 loadedFlag = 0;
    switch (kind) {
    case ParamsSection:
        loadedFlag = DeviceSettings::ParamsLoaded;
        break;
    case ListsSection:
        loadedFlag = DeviceSettings::ListsLoaded;
        break;
    case HiddenSection:
        loadedFlag = DeviceSettings::HiddenLoaded;
        break;
    case CommandsSection:
        loadedFlag = DeviceSettings::CommandsLoaded;
        break;
    default:
        break;
    }
    // Pages have no flag of their own; their 0 never matches, so they always go on. The flags do
    // not change during a parse of Params, Lists, Hidden or Commands, so several sections of one
    // kind in the same file add up.
    if (settings.loadFlags & loadedFlag)
        return Applies;

    // Comes before the look at "Data" and "pageId", so a section for another target or language
    // cannot fail the load by lacking them.
    const int applies = checkSection(section, kind);
    if (applies != Applies)
        return applies;
    const JsonArray* data = jsonGetArray("Data", &section);
    if (kind == PageSection) {
        const qint32* page = jsonGetInt("pageId", &section);
        if (!page || !data)
            return Malformed;
        // The first matching page wins; a second one with the same number is ignored.
        if (*page != requestedPage || (settings.loadFlags & DeviceSettings::PageFound))
            return Applies;
        return readPage(*data);
    }
    if (!data)
        return Malformed;
    switch (kind) {
    case ParamsSection:
        readTargets(section);
        return readParams(*data);
    case ListsSection:
        return readLists(*data);
    case HiddenSection:
        return readHidden(*data);
    default:
        return readCommands(*data);
    }
}

// Both "HW" and "Protocol" must name the wanted number, as an integer or within an array. For
// hardware 12 and protocol 3, HW [10, 12] with Protocol 3 applies, while Protocol 4 does not. An
// empty array matches nothing, and a target that is absent or of another type is malformed.
int DefinitionLoader::matchTargets(const JsonObject& object, int hw, int protocol)
{
    const JsonValue* targets[] = { object.find("HW"), object.find("Protocol") };
    const int wanted[] = { hw, protocol };
    for (int i = 0; i < 2; ++i) {
        if (!targets[i] || (!targets[i]->asInt() && !targets[i]->asArray()))
            return Malformed;
        bool found = false;
        forEachInt(targets[i], [&](qint32 target) { found |= target == wanted[i]; });
        if (!found)
            return NotApplicable;
    }
    return Applies;
}

// Besides testing the section it also updates the settings: the fallback language and the
// displayed name are taken on the way.
int DefinitionLoader::checkSection(const JsonObject& section, int kind)
{
    const int status = matchTargets(section, settings.hw, settings.protocol);
    if (status != Applies)
        return status;

    const bool isPage = kind == PageSection;
    const qint32* page = jsonGetInt("pageId", &section);
    const CString* sectionLang = jsonGetString("Lang", &section);
    // A section without "Lang" holds for every language, and nothing is filtered while no language
    // is chosen.
    if (settings.lang[0] && sectionLang) {
        // fileLang follows the page-1 sections until one in the chosen language is met.
        if (isPage && page && *page == 1 && std::strcmp(settings.fileLang, settings.lang) != 0)
            copyLanguage(settings.fileLang, sectionLang->text());
        if (qstricmp(sectionLang->text(), settings.lang) != 0)
            return NotApplicable;
    }
    // Params sections and the requested page share the one name field, so the last of them in the
    // file that has a name decides.
    if (kind == ParamsSection || (isPage && page && *page == requestedPage))
        assignOrEmpty(settings.name, jsonGetString("Name", &section));
    return Applies;
}

// Replaces the targets of an earlier Params section, so the lists describe the last one read, not
// the sum of them.
void DefinitionLoader::readTargets(const JsonObject& section)
{
    settings.hwIds.clear();
    settings.protocols.clear();
    forEachInt(section.find("HW"), [this](qint32 hw) { settings.hwIds.append(qint16(hw)); });
    forEachInt(
        section.find("Protocol"), [this](qint32 protocol) { settings.protocols.append(quint8(protocol)); });
}

int DefinitionLoader::readLang(const JsonObject& section)
{
    const JsonArray* data = jsonGetArray("Data", &section);
    if (!data)
        return Malformed;
    // Takes the program's language if the file lists it, else the first one listed. With ["en",
    // "de"] a program set to "de" gets "de", and one set to "fr" gets "en".
    if (!settings.lang[0]) {
        const QByteArray wanted = currentLanguageCode().toLatin1();
        const CString* chosen = jsonStringAt(0, data);
        for (int i = 0; jsonStringAt(i, data); ++i) {
            if (qstricmp(jsonStringAt(i, data)->text(), wanted.constData()) == 0) {
                chosen = jsonStringAt(i, data);
                break;
            }
        }
        if (chosen)
            copyLanguage(settings.lang, chosen->text());
    }
    // Each entry is protocol, major, minor, and the first one for the device's protocol counts.
    // From [[1, 2, 0], [3, 1, 5]], protocol 3 requires version 1.5. Without a match the required
    // version stays as it was.
    const JsonArray* versions = jsonGetArray("Version", &section);
    for (int i = 0; jsonArrayAt(i, versions); ++i) {
        const JsonArray* version = jsonArrayAt(i, versions);
        const qint32* protocol = jsonIntAt(0, version);
        if (!protocol || *protocol != settings.protocol || !jsonIntAt(1, version) || !jsonIntAt(2, version))
            continue;
        settings.requiredMajor = quint8(*jsonIntAt(1, version));
        settings.requiredMinor = quint8(*jsonIntAt(2, version));
        break;
    }
    return Applies;
}

int DefinitionLoader::readParams(const JsonArray& data)
{
    for (int i = 0; jsonObjectAt(i, &data); ++i) {
        const JsonObject& entry = *jsonObjectAt(i, &data);
        const qint32* paramId = jsonGetInt("paramId", &entry);
        const qint32* address = jsonGetInt("addr", &entry);
        const qint32* size = jsonGetInt("size", &entry);
        const CString* spec = jsonGetString("spec", &entry);
        // One entry out of range refuses the section, and with it the whole load. An id of 0 is
        // valid input but is skipped below.
        if (!paramId || !address || !size || !spec || *paramId < 0 || *paramId > 0xFFFF || *address < 0
            || *address > 0xFFFF || *size < 1 || *size > 4)
            return Malformed;
        if (*paramId == 0)
            continue;
        DevParamMap param;
        param.paramId = quint16(*paramId);
        param.address = quint16(*address);
        param.size = quint8(*size);
        for (const char* letter = spec->text(); *letter; ++letter) {
            // Setting bit 0x20 turns an ASCII capital into its small letter, so "RWf" and "rwF"
            // both mean readable, writable and float. Letters not listed are ignored.
            switch (*letter | 0x20) {
            case 'r':
                param.set(DevParamMap::Readable);
                break;
            case 'w':
                param.set(DevParamMap::Writable);
                break;
            case 'c':
                param.set(DevParamMap::Cyclic);
                break;
            case 'f':
                param.set(DevParamMap::Float);
                break;
            case 'b':
                param.flags2 |= DevParamMap::LetterB;
                break;
            case 'd':
                param.flags2 |= DevParamMap::LetterD;
                break;
            default:
                break;
            }
        }
        if (const CString* description = jsonGetString("desc", &entry))
            param.description = QString::fromUtf8(description->text());
        // A parameter that cannot be stored is left out.
        settings.params.append(param);
    }
    return Applies;
}

int DefinitionLoader::readLists(const JsonArray& data)
{
    for (int i = 0; jsonObjectAt(i, &data); ++i) {
        const JsonObject& entry = *jsonObjectAt(i, &data);
        const qint32* id = jsonGetInt("id", &entry);
        const JsonArray* keys = jsonGetArray("keys", &entry);
        if (!id || !keys)
            return Malformed;
        DevValueList list;
        list.id = qint16(*id);
        for (int k = 0; jsonStringAt(k, keys); ++k) {
            // Unlike a parameter or a command, a text is never just left out, because that would
            // shift the texts against their values.
            if (list.texts.append(*jsonStringAt(k, keys)) != 0)
                return NotStored;
        }
        if (const JsonArray* values = jsonGetArray("values", &entry)) {
            for (int v = 0; jsonIntAt(v, values); ++v) {
                if (list.values.append(qint16(*jsonIntAt(v, values))) != 0)
                    return NotStored;
            }
            // Values are optional, but when given there must be one for each text. Three texts
            // with two values are refused, and so is a value of another type, since it ends the
            // loop early.
            if (list.values.count() == 0 || list.values.count() != list.texts.count())
                return BadList;
        }
        if (settings.lists.append(list) != 0)
            return NotStored;
    }
    return Applies;
}

int DefinitionLoader::readHidden(const JsonArray& data)
{
    static const char* const entryKeys[] = { "values", "valuesNot", "paramGroup", "params" };
    for (int i = 0; jsonObjectAt(i, &data); ++i) {
        const JsonObject& entry = *jsonObjectAt(i, &data);
        const qint32* paramId = jsonGetInt("paramId", &entry);
        if (!paramId || *paramId < 0)
            return Malformed;
        DevHiddenRule rule;
        rule.paramId = qint16(*paramId);
        for (int k = 0; k < 4; ++k) {
            const JsonArray* values = jsonGetArray(entryKeys[k], &entry);
            // The position of the key gives the entry's kind: "values" is HidingValue and "params"
            // is HidingValue + 3. The order of entryKeys must therefore follow the constants of
            // DevHiddenRule.
            for (int v = 0; jsonIntAt(v, values); ++v)
                rule.entries.append({ DevHiddenRule::HidingValue + k, *jsonIntAt(v, values) });
        }
        if (settings.hiddenRules.append(rule) != 0)
            return NotStored;
    }
    return Applies;
}

int DefinitionLoader::readCommands(const JsonArray& data)
{
    for (int i = 0; jsonObjectAt(i, &data); ++i) {
        const JsonObject& entry = *jsonObjectAt(i, &data);
        const qint32* address = jsonGetInt("addr", &entry);
        const qint32* size = jsonGetInt("size", &entry);
        const qint32* id = jsonGetInt("id", &entry);
        // Address and id may be 0, but the size must be 1 to 4. The text is optional and the two
        // switches count as off when absent.
        if (!address || !size || !id || *address < 0 || *size < 1 || *size > 4 || *id < 0)
            return Malformed;
        DevCommand command;
        command.address = quint16(*address);
        command.size = quint8(*size);
        command.id = quint8(*id);
        command.enableSwitch = flagOf(entry, "enableSwitch");
        command.confirm = flagOf(entry, "confirm");
        assignOrEmpty(command.text, jsonGetString("text", &entry));
        // A command that cannot be stored is left out.
        settings.commands.append(command);
    }
    return Applies;
}

int DefinitionLoader::readPage(const JsonArray& data)
{
    for (int i = 0; jsonObjectAt(i, &data); ++i) {
        const JsonObject& entry = *jsonObjectAt(i, &data);
        const CString* type = jsonGetString("itemType", &entry);
        if (!type)
            return Malformed;
        // A load entry only names parameters to read and makes no item. It is caught here because
        // readItem does not know the type and would refuse the page.
        if (qstricmp(type->text(), "load") == 0) {
            noteLoad(entry);
            continue;
        }
        DevPageItem item;
        const int status = readItem(entry, item);
        if (status != Applies)
            return status;
        // An item that cannot be stored is left out.
        settings.items.append(item);
    }
    // Set only after the last item, so a page refused halfway is not marked as found.
    settings.loadFlags |= DeviceSettings::PageFound;
    return Applies;
}

// The caller must have checked that "itemType" is a string, as it is used here without a test.
// Common fields are read first, then those of the type.
int DefinitionLoader::readItem(const JsonObject& entry, DevPageItem& item)
{
    const char* typeName = jsonGetString("itemType", &entry)->text();
    for (const ItemTypeName& type : itemTypes) {
        if (qstricmp(typeName, type.name) == 0) {
            item.itemType = type.type;
            break;
        }
    }
    // Still 0 means that no name in the table matched; an unknown type fails the page instead of
    // being skipped.
    if (item.itemType == 0)
        return BadList;

    // Values out of range are moved to the nearest limit, so 300 becomes 255 and -5 becomes 0.
    item.paramGroup = quint8(qBound(0, intOr(entry, "paramGroup", 0), 255));
    item.font = qBound(0, intOr(entry, "font", 0), 4);
    item.width = quint8(qBound(0, intOr(entry, "width", 0), 255));
    item.height = quint8(qBound(0, intOr(entry, "height", 0), 255));
    item.refreshMs = qint16(intOr(entry, "refresh", 0));
    // Only exactly 1 counts here, whereas flagOf takes any number other than 0.
    item.readOnly = intOr(entry, "rd-only", 0) == 1;
    if (const CString* text = jsonGetString("text", &entry))
        item.text.assign(*text);
    if (const CString* showIf = jsonGetString("show-if", &entry))
        item.showIf.assign(*showIf);
    // Has to be read before the switch, where a list depends on it. An unknown word leaves the
    // meaning unset.
    if (const CString* meaning = jsonGetString("meaning", &entry)) {
        if (qstricmp(meaning->text(), "channel") == 0)
            item.meaning = DevPageItem::ChannelMeaning;
        else if (qstricmp(meaning->text(), "fs-val") == 0)
            item.meaning = DevPageItem::FsValue;
        else if (qstricmp(meaning->text(), "reset") == 0)
            item.meaning = DevPageItem::Reset;
    }

    bool missing = false;
    // Notes a missing key and goes on with 0, so the cases need no exits of their own; the one
    // test at the end refuses the item.
    const auto required = [&](const char* key) {
        const qint32* value = jsonGetInt(key, &entry);
        missing |= !value;
        return value ? *value : 0;
    };
    const auto decimals = [&] { return quint8(qBound(0, intOr(entry, "decimals", 0), 10)); };

    switch (item.itemType) {
    case DevPageItem::OpenRow:
        item.items = quint8(qBound(0, required("items"), 4));
        break;
    case DevPageItem::Label:
        item.alignRight = flagOf(entry, "align");
        item.dynamic = flagOf(entry, "dynamic");
        break;
    case DevPageItem::Link: {
        const int page = required("page");
        // A page number that does not fit a byte becomes 255 rather than wrapping round to some
        // other page.
        item.page = quint8(page < 0 || page > 255 ? 255 : page);
        item.alignRight = flagOf(entry, "align");
        item.wizard = quint8(intOr(entry, "wizard", 255));
        const CString* file = jsonGetString("file", &entry);
        // A name that is too long is left out whole, since a cut name could point to a different
        // file.
        if (file && file->length() <= quint32(DevPageItem::MaxFileName))
            qstrncpy(item.file, file->text(), sizeof item.file);
        break;
    }
    case DevPageItem::List:
        item.paramId = quint16(required("paramId"));
        // A list with the channel meaning needs no "listId" and gets 0; for other lists a missing
        // one is an error.
        item.listId = qint16(item.meaning == DevPageItem::ChannelMeaning ? 0 : required("listId"));
        item.dispAll = flagOf(entry, "dispAll");
        item.confirm = flagOf(entry, "confirm");
        break;
    case DevPageItem::Int:
        item.paramId = quint16(required("paramId"));
        item.min = required("min");
        item.max = required("max");
        item.decimals = decimals();
        break;
    case DevPageItem::Channel:
        item.paramId = quint16(required("paramId"));
        item.valueId = qint16(intOr(entry, "valueId", 0));
        item.prop = quint8(intOr(entry, "prop", 1));
        break;
    case DevPageItem::Command:
        item.commandId = quint16(required("commandId"));
        item.value = required("value");
        item.alignRight = flagOf(entry, "align");
        item.page = quint8(intOr(entry, "page", 0));
        item.wizard = quint8(intOr(entry, "wizard", 255));
        break;
    case DevPageItem::Button:
        item.paramId = quint16(required("paramId"));
        item.bitNo = quint8(intOr(entry, "bitNo", 255));
        break;
    case DevPageItem::Time:
        item.paramId = quint16(required("paramId"));
        // On unless the file says 0, the reverse of the flags read with flagOf.
        item.hour = intOr(entry, "hour", 1) != 0;
        item.decimals = decimals();
        break;
    case DevPageItem::Date:
    case DevPageItem::Hidden:
        item.paramId = quint16(required("paramId"));
        break;
    case DevPageItem::Input:
        item.commandId = quint16(required("commandId"));
        break;
    case DevPageItem::Bitmap:
        item.align = quint8(intOr(entry, "align", 0));
        item.ext = quint8(intOr(entry, "ext", 0));
        break;
    case DevPageItem::Chart:
        item.paramId = quint16(required("paramId"));
        item.values = quint8(required("values"));
        // Optional for a chart and cut to 16 bits, while an Int item must give both limits and
        // keeps them whole.
        item.min = qint16(intOr(entry, "min", 0));
        item.max = qint16(intOr(entry, "max", 0));
        item.decimals = decimals();
        break;
    default: // text
        // Only Text gets here: the other types in the table have their own case, and type 0 was
        // refused above.
        item.paramId = quint16(required("paramId"));
        item.values = quint8(required("values"));
        break;
    }
    return missing ? Malformed : Applies;
}

// Just collects the ids, one or an array of them, since the parameters they refer to may not be
// read yet.
void DefinitionLoader::noteLoad(const JsonObject& entry)
{
    forEachInt(entry.find("paramId"), [this](qint32 paramId) { pendingLoads.append(quint16(paramId)); });
}

void DefinitionLoader::applyLoads()
{
    for (int i = 0; i < pendingLoads.count(); ++i) {
        DevParamMap* param = settings.findParam(pendingLoads[i]);
        // An id without a parameter in this definition is passed over without an error.
        if (!param)
            continue;
        // Makes the parameter readable even if its spec has no "r". Clearing Loaded and Changed
        // below keeps a value from an earlier page from passing as fresh.
        param->set(DevParamMap::Readable);
        param->set(DevParamMap::ReadRequested);
        param->set(DevParamMap::Loaded, false);
        param->set(DevParamMap::Changed, false);
    }
}
