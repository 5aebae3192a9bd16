/*
 * Answers questions about a loaded definition (which parameter, command or list an id names,
 * whether an item is visible or editable) and runs the refresh timers that raise read requests;
 * loading and JSON are passed on to DefinitionLoader and DevConfigFile. Lookups by id go through
 * paramIndex, which stores positions in params, while lookups by address search params itself, so
 * reordering params makes the index stale until buildParamIndex() runs. Expressions go to
 * ExprEvaluator, which comes back through resolveIdentifier() for parameter values. The custom
 * definition folder is shared by all objects and sits behind a mutex.
 */
#include "devices/definitions/DeviceSettings.h"

#include "devices/definitions/DefinitionLoader.h"
#include "devices/definitions/DevConfigFile.h"
#include "devices/definitions/ExprEvaluator.h"

#include <QCoreApplication>
#include <QDir>
#include <QMutex>
#include <QMutexLocker>

#include <cstring>

Q_LOGGING_CATEGORY(lcDefinitions, "voltrim.definitions")

namespace {

// Held by both the getter and the setter of customFolder, so one thread cannot copy the string
// while another assigns it.
QMutex folderMutex;
QString customFolder;

// Shell sort with the gap sequence n/2, n/4, ..., 1; elements are moved, so
// the parameters keep their cycle counters.
template<typename T, typename Key> void shellSort(Vector<T>& vector, Key key)
{
    // Ten elements give the gaps 5, 2 and 1. The last pass is a plain insertion sort, so the order
    // is right whatever the earlier passes left. Elements with equal keys may swap their relative
    // order.
    const int n = vector.count();
    for (int gap = n / 2; gap > 0; gap /= 2) {
        for (int i = gap; i < n; ++i) {
            // The element is lifted out first, which leaves a free slot that travels down as
            // larger elements shift up by gap; the element then fills it.
            T moving = std::move(vector[i]);
            int j = i;
            for (; j >= gap && key(vector[j - gap]) > key(moving); j -= gap)
                vector[j] = std::move(vector[j - gap]);
            vector[j] = std::move(moving);
        }
    }
    // Lookups test this mark and skip the sort when it is set, so it must be set only once the
    // order is complete.
    vector.setSorted(true);
}

// Index of the first element whose key is the wanted one in a sorted vector, or -1.
template<typename T, typename Key> int binarySearch(const Vector<T>& vector, quint16 wanted, Key key)
{
    // The vector must already be ascending by the same key. When several elements share the key,
    // the one the halving hits first is returned: for keys 5, 5, 5 that is index 1.
    int low = 0;
    int high = vector.count() - 1;
    while (low <= high) {
        const int middle = (low + high) / 2;
        const quint16 found = key(vector[middle]);
        if (found == wanted)
            return middle;
        if (found < wanted)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return -1;
}

// One step of a refresh timer; true when its period ran out.
bool timerExpired(qint16 periodMs, qint16& elapsedMs, int stepMs)
{
    // Period 0 means no timer. Clearing the elapsed time here makes a period set later start from
    // zero.
    if (periodMs == 0) {
        elapsedMs = 0;
        return false;
    }
    const qint16 sum = qint16(quint16(elapsedMs) + quint16(stepMs));
    if (sum < periodMs) {
        elapsedMs = sum;
        return false;
    }
    // The overshoot is dropped, not carried over: with period 100 and steps of 30 the timer counts
    // 30, 60, 90 and fires at 120, then starts again from 0.
    elapsedMs = 0;
    return true;
}

bool evaluateExpression(const DeviceSettings& settings, const CString& expression, int* value)
{
    // The evaluator takes its user data as a plain void pointer, hence the const_cast;
    // resolveIdentifier() turns it back into a const object and changes nothing but, at most, the
    // order of the index.
    ExprEvaluator evaluator;
    evaluator.setCallback(&DeviceSettings::resolveIdentifier, const_cast<DeviceSettings*>(&settings));
    *value = evaluator.evaluate(expression);
    if (!evaluator.hasError())
        return true;
    // An error yields both false and the value 0, so callers can choose: isItemVisible() looks at
    // the result, evaluate() just passes on the 0.
    qCWarning(lcDefinitions).noquote().nospace() << "Expression error: \"" << expression.text() << '"';
    *value = 0;
    return false;
}

} // namespace

DeviceSettings::DeviceSettings()
{
    clear();
}

DeviceSettings::DeviceSettings(const DeviceSettings& other)
{
    copyFrom(other);
}

DeviceSettings& DeviceSettings::operator=(const DeviceSettings& other)
{
    if (this != &other)
        copyFrom(other);
    return *this;
}

// Every new data member has to be added here and, unless it should survive emptying, in clear(),
// since both copy operations rely on this function alone.
void DeviceSettings::copyFrom(const DeviceSettings& other)
{
    hw = other.hw;
    protocol = other.protocol;
    requiredMinor = other.requiredMinor;
    requiredMajor = other.requiredMajor;
    versionMinor = other.versionMinor;
    versionMajor = other.versionMajor;
    address = other.address;
    pageId = other.pageId;
    name.assign(other.name);
    loadFlags = other.loadFlags;
    std::memcpy(lang, other.lang, sizeof lang);
    std::memcpy(fileLang, other.fileLang, sizeof fileLang);
    params = other.params;
    paramIndex = other.paramIndex;
    lists = other.lists;
    hiddenRules = other.hiddenRules;
    commands = other.commands;
    items = other.items;
    // Parameters drop their timers in their own copy operations; for items it is done here.
    for (int i = 0; i < items.count(); ++i)
        items[i].refreshElapsedMs = 0;
    hwIds = other.hwIds;
    protocols = other.protocols;
}

// Leaves lang and fileLang as they are, and the address becomes 0, which stands for no device.
void DeviceSettings::clear()
{
    hw = 0;
    protocol = 0;
    requiredMinor = 0;
    requiredMajor = 0;
    versionMinor = 0;
    versionMajor = 0;
    address = 0;
    pageId = 0;
    name.clear();
    loadFlags = 0;
    params.clear();
    paramIndex.clear();
    lists.clear();
    hiddenRules.clear();
    commands.clear();
    items.clear();
    hwIds.clear();
    protocols.clear();
}

const DevPageItem* DeviceSettings::item(int index) const
{
    return index >= 0 && index < items.count() ? &items[index] : nullptr;
}

DevParamMap* DeviceSettings::paramAt(int index)
{
    return index >= 0 && index < params.count() ? &params[index] : nullptr;
}

const DevParamMap* DeviceSettings::paramAt(int index) const
{
    return index >= 0 && index < params.count() ? &params[index] : nullptr;
}

void DeviceSettings::sortParams()
{
    shellSort(params, [](const DevParamMap& param) { return param.address; });
}

// Positions are recorded as they are now, so params must be sorted by address before this runs.
// Position is 16 bits wide, which limits the index to 65536 parameters.
void DeviceSettings::buildParamIndex()
{
    paramIndex.clear();
    for (int i = 0; i < params.count(); ++i)
        paramIndex.append({ params[i].paramId, quint16(i) });
    shellSort(paramIndex, [](const DevParamIndexEntry& entry) { return entry.paramId; });
}

const DevParamMap* DeviceSettings::findParam(int paramId) const
{
    if (paramIndex.count() == 0)
        return nullptr;
    // Sorting only reorders index entries and leaves what they say unchanged, which is why it is
    // done in a const lookup.
    auto& index = const_cast<Vector<DevParamIndexEntry>&>(paramIndex);
    if (!index.isSorted())
        shellSort(index, [](const DevParamIndexEntry& entry) { return entry.paramId; });
    // Ids are compared as 16 bits, so 65537 finds parameter 1.
    const quint16 wanted = quint16(paramId);
    const int found
        = binarySearch(index, wanted, [](const DevParamIndexEntry& entry) { return entry.paramId; });
    if (found < 0)
        return nullptr;
    const DevParamMap* param = paramAt(index[found].position);
    // An index that predates appended parameters may point elsewhere.
    return param && param->paramId == wanted ? param : nullptr;
}

DevParamMap* DeviceSettings::findParam(int paramId)
{
    return const_cast<DevParamMap*>(static_cast<const DeviceSettings*>(this)->findParam(paramId));
}

DevParamMap* DeviceSettings::findParamByAddress(int wantedAddress, int* index)
{
    if (index)
        *index = -1;
    if (params.count() == 0)
        return nullptr;
    // Sorting moves elements, so pointers into params taken earlier may then show a different
    // parameter, and positions in paramIndex no longer fit.
    if (!params.isSorted())
        sortParams();
    const int found = binarySearch(
        params, quint16(wantedAddress), [](const DevParamMap& param) { return param.address; });
    if (found < 0)
        return nullptr;
    if (index)
        *index = found;
    return &params[found];
}

const DevCommand* DeviceSettings::findCommand(int id) const
{
    const quint16 wanted = quint16(id);
    for (int i = 0; i < commands.count(); ++i) {
        if (commands[i].id == wanted)
            return &commands[i];
    }
    return nullptr;
}

const char* const* DeviceSettings::listEntries(int listId, int* count, const qint16** values)
{
    // Set before the search, so an unknown list leaves a null here as well.
    if (values)
        *values = nullptr;
    const qint16 wanted = qint16(listId);
    for (int i = 0; i < lists.count(); ++i) {
        DevValueList& list = lists[i];
        if (list.id != wanted)
            continue;
        // Built anew each time because the pointers refer to the text objects of this very list,
        // and a copied list has text objects of its own.
        list.textPointers.clear();
        for (int t = 0; t < list.texts.count(); ++t)
            list.textPointers.append(list.texts[t].text());
        if (count)
            *count = list.textPointers.count();
        // Values are handed out only when they pair up one to one with the texts: three texts with
        // two values give null, so a caller can index both arrays alike.
        if (values && list.values.count() != 0 && list.values.count() == list.texts.count())
            *values = list.values.data();
        return list.textPointers.data();
    }
    return nullptr;
}

bool DeviceSettings::isItemReadOnly(const DevPageItem* item) const
{
    if (!item || item->readOnly)
        return true;
    // Items that act or navigate need no writable parameter. Those that edit a parameter depend on
    // its Writable flag, and an unknown parameter counts as read-only.
    switch (item->itemType) {
    case DevPageItem::OpenRow:
    case DevPageItem::Command:
    case DevPageItem::Link:
    case DevPageItem::List:
        return false;
    case DevPageItem::Int:
    case DevPageItem::Channel:
    case DevPageItem::Button:
    case DevPageItem::Time:
    case DevPageItem::Date:
    case DevPageItem::Text: {
        const DevParamMap* param = findParam(item->paramId);
        return !(param && param->has(DevParamMap::Writable));
    }
    // An input is editable through its command, not through a parameter.
    case DevPageItem::Input: {
        const DevCommand* command = findCommand(item->commandId);
        return !(command && command->enableSwitch);
    }
    default:
        return true;
    }
}

bool DeviceSettings::ruleHides(const DevHiddenRule& rule, const DevPageItem& item) const
{
    // An unknown parameter matches no value. A rule with only hiding values then hides nothing,
    // but one with keeping values still hides, because listed stays false. A known but unloaded
    // parameter is tested as 0.
    const DevParamMap* param = findParam(rule.paramId);
    const qint32 tested = param ? param->intValue() : 0;
    const quint16 itemParam = item.ruleParam();
    bool matched = false;
    bool hasKeepingValues = false;
    bool listed = false;
    bool applies = false;
    for (int i = 0; i < rule.entries.count(); ++i) {
        const DevHiddenRule::Entry& entry = rule.entries[i];
        switch (entry.kind) {
        case DevHiddenRule::HidingValue:
            matched |= param && entry.value == tested;
            break;
        case DevHiddenRule::KeepingValue:
            hasKeepingValues = true;
            listed |= param && entry.value == tested;
            break;
        case DevHiddenRule::ParamGroup:
            applies |= item.paramGroup != 0 && item.paramGroup == quint8(entry.value);
            break;
        case DevHiddenRule::Param:
            applies |= itemParam != 0 && itemParam == quint16(entry.value);
            break;
        default:
            break;
        }
    }
    // The entries' order does not matter, as all are gathered first. With keeping values 1 and 2,
    // a tested 2 keeps the item and a tested 3 hides it, provided a group or parameter entry names
    // the item.
    return applies && (matched || (hasKeepingValues && !listed));
}

bool DeviceSettings::isItemVisible(const DevPageItem* item) const
{
    if (!item || item->itemType == DevPageItem::Hidden)
        return false;
    // An item with its own expression is decided by that alone; the hidden rules are not consulted
    // for it.
    if (item->showIf.length() != 0) {
        int value = 0;
        // An expression that cannot be evaluated shows the item.
        return !evaluateExpression(*this, item->showIf, &value) || value != 0;
    }
    for (int i = 0; i < hiddenRules.count(); ++i) {
        if (ruleHides(hiddenRules[i], *item))
            return false;
    }
    return true;
}

int DeviceSettings::evaluate(const CString& expression) const
{
    if (expression.length() == 0)
        return 0;
    int value = 0;
    evaluateExpression(*this, expression, &value);
    return value;
}

int DeviceSettings::resolveIdentifier(
    const char* name, int argumentCount, const int* arguments, bool* found, void* userData)
{
    // found stays false for an unknown name, a wrong argument count or an unknown parameter, and
    // the evaluator turns that into an error instead of using the 0.
    const auto* settings = static_cast<const DeviceSettings*>(userData);
    *found = false;
    if (std::strcmp(name, "p") == 0) {
        const DevParamMap* param = argumentCount == 1 ? settings->findParam(arguments[0]) : nullptr;
        *found = param != nullptr;
        return param ? param->intValue() : 0;
    }
    if (std::strcmp(name, "ver") == 0) {
        *found = true;
        // Version 2.5 gives 2 * 256 + 5 = 517, so versions compare as plain numbers.
        return settings->versionMajor * 256 + settings->versionMinor;
    }
    const bool isMin = std::strcmp(name, "min") == 0;
    if ((isMin || std::strcmp(name, "max") == 0) && argumentCount >= 1) {
        int result = arguments[0];
        for (int i = 1; i < argumentCount; ++i)
            result = isMin ? qMin(result, arguments[i]) : qMax(result, arguments[i]);
        *found = true;
        return result;
    }
    // The first argument is looked for among the rest: in(3, 1, 3) gives 1 and in(3, 1, 2) gives
    // 0.
    if (std::strcmp(name, "in") == 0 && argumentCount >= 2) {
        *found = true;
        for (int i = 1; i < argumentCount; ++i) {
            if (arguments[i] == arguments[0])
                return 1;
        }
        return 0;
    }
    return 0;
}

void DeviceSettings::setRefreshPeriod(int periodMs, bool onlyC)
{
    // The period is stored in a signed 16-bit field, so it must not exceed 32767. Time already
    // elapsed is kept.
    for (int i = 0; i < params.count(); ++i) {
        DevParamMap& param = params[i];
        const bool periodic = param.has(DevParamMap::Cyclic) || (!onlyC && param.has(DevParamMap::Readable));
        param.refreshMs = periodic ? qint16(periodMs) : 0;
    }
}

void DeviceSettings::requestRead(quint16 paramId)
{
    // A parameter with a period of its own is requested by its own timer in updateRefresh(), so an
    // item's timer adds nothing for it.
    DevParamMap* param = findParam(paramId);
    if (param && param->refreshMs == 0)
        param->set(DevParamMap::ReadRequested);
}

bool DeviceSettings::updateRefresh(int elapsedMs)
{
    bool requested = false;
    for (int i = 0; i < params.count(); ++i) {
        DevParamMap& param = params[i];
        if (timerExpired(param.refreshMs, param.refreshElapsedMs, elapsedMs)) {
            param.set(DevParamMap::ReadRequested);
            requested = true;
        }
    }
    for (int i = 0; i < items.count(); ++i) {
        DevPageItem& item = items[i];
        if (!timerExpired(item.refreshMs, item.refreshElapsedMs, elapsedMs))
            continue;
        switch (item.itemType) {
        case DevPageItem::List:
        case DevPageItem::Int:
        case DevPageItem::Channel:
        case DevPageItem::Button:
        case DevPageItem::Time:
        case DevPageItem::Date:
        case DevPageItem::Hidden:
            requestRead(item.paramId);
            requested = true;
            break;
        case DevPageItem::Chart:
        case DevPageItem::Text: {
            // The item's parameters follow each other in address order.
            DevParamMap* param = findParam(item.paramId);
            // Steps to the parameter that begins where the last one ends: from address 100 with
            // sizes of 2, three values request 100, 102 and 104. A gap in the addresses ends the
            // walk early.
            for (int n = 0; param && n < item.values; ++n) {
                param->set(DevParamMap::ReadRequested);
                param = findParamByAddress(param->address + param->size);
            }
            requested = true;
            break;
        }
        default:
            break;
        }
    }
    return requested;
}

ErrorCode DeviceSettings::loadPage(const Device& device, int page, const char* file, bool reload)
{
    return DefinitionLoader(*this).loadPage(device, page, file, reload);
}

ErrorCode DeviceSettings::loadParams(const Device& device)
{
    return DefinitionLoader(*this).loadParams(device);
}

ErrorCode DeviceSettings::exportJson(const QString& path, const QString& title) const
{
    return DevConfigFile::write(*this, path, title);
}

ErrorCode DeviceSettings::importJson(const QString& path)
{
    return DevConfigFile::read(*this, path);
}

QString DeviceSettings::definitionFolder()
{
    // The string is copied into the result while the lock is held. Setting an empty folder brings
    // the default back.
    QMutexLocker lock(&folderMutex);
    if (!customFolder.isEmpty())
        return customFolder;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Devices"));
}

void DeviceSettings::setDefinitionFolder(const QString& folder)
{
    QMutexLocker lock(&folderMutex);
    customFolder = folder;
}
