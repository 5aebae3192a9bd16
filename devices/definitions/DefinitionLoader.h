#pragma once

#include "core/ErrorCode.h"
#include "core/Vector.h"

class DeviceSettings;
class JsonArray;
class JsonObject;
class JsonValue;
struct DevPageItem;
struct Device;

// Reads definition files into a DeviceSettings. A file holds an array of
// section objects ("Params", "Lang", "Page", "Lists", "Hidden",
// "Commands"); each section is processed as soon as the parser has read it
// and is then dropped, so memory holds one section at a time. Each load
// uses a reader and a parser of its own, so loads in different threads
// share nothing.
class DefinitionLoader
{
public:
    explicit DefinitionLoader(DeviceSettings& settings);

    ErrorCode loadPage(const Device& device, int page, const char* file, bool reload);
    ErrorCode loadParams(const Device& device);

    // Whether a device or link names a definition file that stays inside
    // the definitions folder: letters, digits, blank, "_", "." and "-", no "..".
    static bool isAcceptableName(const char* name);
    // Whether an object's "HW" and "Protocol" (an integer or an array of
    // integers each) name the device: 0 they do, 6 they do not, 4 one of
    // them is missing or of another kind.
    static int matchTargets(const JsonObject& object, int hw, int protocol);

private:
    enum SectionKind : quint8
    {
        ParamsSection = 0x01,
        LangSection = 0x02,
        PageSection = 0x04,
        ListsSection = 0x08,
        HiddenSection = 0x10,
        CommandsSection = 0x20,
        AllSections = 0x3F
    };
    // Parse statuses of the sections besides the parser's own.
    enum SectionStatus : int
    {
        Applies = 0,
        BadList = 1, // "values" that do not match "keys"; an unknown item type
        Malformed = 4,
        NotStored = 5,
        NotApplicable = 6
    };

    // Parses one definition file with the given section kinds; the load's result.
    ErrorCode parseFile(const char* fileName, quint8 kinds);
    static bool sectionCallback(JsonValue* item, int* result, void* user);
    int processSection(const JsonObject& section, int kind);
    int checkSection(const JsonObject& section, int kind);
    void readTargets(const JsonObject& section);
    int readLang(const JsonObject& section);
    int readParams(const JsonArray& data);
    int readLists(const JsonArray& data);
    int readHidden(const JsonArray& data);
    int readCommands(const JsonArray& data);
    int readPage(const JsonArray& data);
    int readItem(const JsonObject& entry, DevPageItem& item);
    void noteLoad(const JsonObject& entry);
    void applyLoads();
    void finish();

    DeviceSettings& settings;
    quint8 kinds = 0;
    int requestedPage = 0;
    // "load" entries of the page, applied once the parameters are indexed.
    Vector<quint16> pendingLoads;
};
