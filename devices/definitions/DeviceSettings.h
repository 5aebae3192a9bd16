#pragma once

#include "core/CString.h"
#include "core/ErrorCode.h"
#include "core/Vector.h"
#include "devices/definitions/DevCommand.h"
#include "devices/definitions/DevHiddenRule.h"
#include "devices/definitions/DevPageItem.h"
#include "devices/definitions/DevParamMap.h"
#include "devices/definitions/DevValueList.h"

#include <QLoggingCategory>
#include <QMetaType>
#include <QString>

struct Device;

// Diagnostics of device definitions ("voltrim.definitions").
Q_DECLARE_LOGGING_CATEGORY(lcDefinitions)

// The loaded definition of one bus device together with the current values of
// its parameters: the parameters, the value lists, the visibility rules, the
// commands and the items of one configuration page.
//
// A value type: every window that shows a device owns one, and the serial
// worker owns another for its parameter cycle; a definition crosses threads
// only as a copy (the meta-type "DeviceSettings"). Copies are deep, and in a
// copy the cycle's counters and timers and the lists' text pointers start
// empty. No operation blocks, locks or signals.
//
// For a device window:
// - loadPage() builds the page's items; item(), itemCount(), isItemVisible()
//   and isItemReadOnly() describe them; findParam(), listEntries() and
//   findCommand() resolve what an item names; evaluate() runs an expression.
// - The window hands a copy to SerialPortWrapper::setActiveDevice, sends
//   changed values with MorlinkDeviceWrite, and merges the parameters of
//   MorlinkValuesLoaded into its own copy by findParamByAddress(); a copy
//   with DevParamMap::ReadFailed is a parameter the device never delivered.
//   The worker's percentageChanged carries the loading and writing progress.
// - A command item runs MorlinkDeviceExecCommand (blocking-queued) with the
//   findCommand() address and size; MorlinkCommandConfirmed tells it ran.
// - MorlinkError means the cycle stopped. Closing, the window calls clear()
//   and hands the empty definition (address 0) to setActiveDevice.
// - exportJson() and importJson() save and load a device's configuration;
//   after an import the window sends the imported values with MorlinkDeviceWrite.
class DeviceSettings
{
public:
    enum LoadFlag : quint8
    {
        ParamsLoaded = 0x01,
        PageFound = 0x02,
        ListsLoaded = 0x04,
        HiddenLoaded = 0x08,
        CommandsLoaded = 0x10
    };
    static constexpr int NameCapacity = 40;
    static constexpr int InitialRoom = 8;

    struct DevParamIndexEntry
    {
        quint16 paramId = 0;
        quint16 position = 0;
    };

    DeviceSettings();
    DeviceSettings(const DeviceSettings& other);
    DeviceSettings& operator=(const DeviceSettings& other);
    ~DeviceSettings() = default;

    // Empties the definition; the chosen language stays.
    void clear();

    int itemCount() const { return items.count(); }
    // Null out of range.
    const DevPageItem* item(int index) const;
    int paramCount() const { return params.count(); }
    DevParamMap* paramAt(int index);
    const DevParamMap* paramAt(int index) const;
    // Binary searches over arrays sorted once, lazily.
    DevParamMap* findParam(int paramId);
    const DevParamMap* findParam(int paramId) const;
    DevParamMap* findParamByAddress(int address, int* index = nullptr);
    // The first command with that id (low 16 bits of the argument).
    const DevCommand* findCommand(int id) const;
    // The texts of a list as NUL-terminated UTF-8 strings; count receives
    // their number; values (when given) the list's values when there is one
    // per text, else null. Null for an unknown list, count then unchanged.
    // The array lives until the next call for that list or a change of the definition.
    const char* const* listEntries(int listId, int* count, const qint16** values = nullptr);

    bool isItemReadOnly(const DevPageItem* item) const;
    bool isItemVisible(const DevPageItem* item) const;
    // The value of an expression with this definition's names: p(id) the
    // value of a parameter, ver() the firmware version, min, max and in.
    // 0 for an empty text and on an error (which is logged).
    int evaluate(const CString& expression) const;

    // Sets every parameter's refresh period: period for C parameters, and
    // for R parameters too unless onlyC; 0 for all others.
    void setRefreshPeriod(int periodMs, bool onlyC);
    // Advances the refresh timers; true when a read was requested.
    bool updateRefresh(int elapsedMs);

    // Loads the definition of the device and the items of one page from
    // the definition file of the device (or of file, a linked definition).
    // 0 loaded; 2 the device has no hardware type or protocol; 5 the file
    // cannot be read or its name is not acceptable; 6 no such page; 19 a
    // damaged definition. Every failure but 2 leaves the definition empty.
    ErrorCode loadPage(const Device& device, int page, const char* file, bool reload);
    // Loads the parameters only (for the parameter table).
    ErrorCode loadParams(const Device& device);

    // Writes the values of the loaded readable and writable parameters as a
    // "DevConfig" file. 0; 7 nothing to export; 5 the file cannot be
    // created; 18 a write failed (the old file then stays as it was).
    ErrorCode exportJson(const QString& path, const QString& title) const;
    // Applies a "DevConfig" file: each value it holds for a writable parameter
    // is stored, marked loaded and to be written. Nothing is applied unless
    // the whole file is good: 0; 5 cannot be read; 19 not a JSON object; 6
    // not a "DevConfig" document or a malformed element; 2 not for this device.
    ErrorCode importJson(const QString& path);

    // The folder of definition files: "Devices" in the program's folder.
    static QString definitionFolder();
    // Tests point the loader at a folder of their own.
    static void setDefinitionFolder(const QString& folder);

    // Names of expressions for ExprEvaluator, with a DeviceSettings as user data.
    static int resolveIdentifier(
        const char* name, int argumentCount, const int* arguments, bool* found, void* userData);

    // Shell sort by address / by paramId, and the index over paramId.
    void sortParams();
    void buildParamIndex();

    qint32 hw = 0;
    qint32 protocol = 0;
    quint8 requiredMinor = 0;
    quint8 requiredMajor = 0;
    quint8 versionMinor = 0;
    quint8 versionMajor = 0;
    quint32 address = 0; // bus address; 0: no device
    quint8 pageId = 0;
    CString name { NameCapacity }; // title of the definition and of the loaded page
    quint8 loadFlags = 0;
    char lang[3] = {};
    char fileLang[3] = {};
    Vector<DevParamMap> params { InitialRoom };
    Vector<DevParamIndexEntry> paramIndex { InitialRoom };
    Vector<DevValueList> lists { InitialRoom };
    Vector<DevHiddenRule> hiddenRules { InitialRoom };
    Vector<DevCommand> commands { InitialRoom };
    Vector<DevPageItem> items { InitialRoom };
    Vector<qint16> hwIds { InitialRoom };
    Vector<quint8> protocols { InitialRoom };

private:
    void copyFrom(const DeviceSettings& other);
    bool ruleHides(const DevHiddenRule& rule, const DevPageItem& item) const;
    void requestRead(quint16 paramId);
};

Q_DECLARE_METATYPE(DeviceSettings)
