/*
 * Saves a device's known parameter values as JSON pairs of address and value, and applies such a
 * file to another device's settings. Writing streams straight from the settings through
 * exported(), while reading parses the whole document first, checks it and only then changes
 * parameters. Applying a file sends nothing from here: it stores each number and leaves
 * WriteRequested set on the parameter. Both directions use the integer form, intValue() out and
 * storeInt() in, so the file does not depend on how a value is held.
 */
#include "devices/definitions/DevConfigFile.h"

#include "core/Json.h"
#include "core/JsonStreams.h"
#include "devices/definitions/DefinitionLoader.h"
#include "devices/definitions/DeviceSettings.h"

namespace {

const char* const DocumentType = "DevConfig";

bool exported(const DevParamMap& param)
{
    // A value that was never read is not known, so it is not saved as 0.
    return param.has(DevParamMap::Readable) && param.has(DevParamMap::Writable)
        && param.has(DevParamMap::Loaded);
}

} // namespace

ErrorCode DevConfigFile::write(const DeviceSettings& settings, const QString& path, const QString& title)
{
    // Tested before the writer exists, so this failure never touches the path. read() matches a
    // device against these two lists.
    if (settings.hwIds.count() == 0 || settings.protocols.count() == 0)
        return Error::NothingToExport;
    JsonFileWriter writer(path);
    Json json;
    if (json.beginWrite(writer) != JsonError::Ok)
        return Error::FileNotFound;
    json.beginObject();
    json.writeKey("Type");
    json.writeString(DocumentType);
    json.endMember();
    json.writeKey("HW");
    json.beginArray();
    // The cast keeps ids with the top bit set positive in the file: -32768 is written as 32768.
    for (int i = 0; i < settings.hwIds.count(); ++i)
        json.writeInt(quint16(settings.hwIds[i]));
    json.endArray();
    json.endMember();
    json.writeKey("Protocol");
    json.beginArray();
    for (int i = 0; i < settings.protocols.count(); ++i)
        json.writeInt(settings.protocols[i]);
    json.endArray();
    json.endMember();
    json.writeKey("Name");
    json.writeString(title.toUtf8().constData());
    json.endMember();
    json.writeKey("Data");
    json.beginArray();
    for (int i = 0; i < settings.params.count(); ++i) {
        const DevParamMap& param = settings.params[i];
        if (!exported(param))
            continue;
        json.beginArray();
        json.writeInt(param.address);
        // A four-byte float goes out as its whole part, so 21.75 is saved as 21.
        json.writeInt(param.intValue());
        json.endArray();
    }
    json.endArray();
    json.endMember();
    json.endObject();
    return json.endWrite() == JsonError::Ok ? Error::Ok : Error::WriteError;
}

ErrorCode DevConfigFile::read(DeviceSettings& settings, const QString& path)
{
    JsonFileReader reader(path);
    Json json;
    const JsonStatus status = json.parse(reader);
    if (status == JsonError::Stream && json.line() == 1)
        return Error::FileNotFound;
    if (status != JsonError::Ok)
        return Error::FileError;
    const JsonObject* document = json.root().asObject();
    if (!document)
        return Error::FileError;
    const CString* type = jsonGetString("Type", document);
    if (!type || qstricmp(type->text(), DocumentType) != 0)
        return Error::BadContent;
    // "Lang" is optional and write() does not produce it. It is compared, ignoring case, only when
    // both the file and the device have one.
    const CString* lang = jsonGetString("Lang", document);
    if (DefinitionLoader::matchTargets(*document, settings.hw, settings.protocol) != 0
        || (lang && settings.lang[0] && qstricmp(lang->text(), settings.lang) != 0))
        return Error::PortNotOpened;
    const JsonArray* data = jsonGetArray("Data", document);
    if (!data)
        return Error::BadContent;
    // This pass only checks, so a malformed pair near the end is found before any parameter has
    // changed.
    for (int i = 0; jsonArrayAt(i, data); ++i) {
        const JsonArray* element = jsonArrayAt(i, data);
        if (!jsonIntAt(0, element) || !jsonIntAt(1, element))
            return Error::BadContent;
    }

    for (int i = 0; jsonArrayAt(i, data); ++i) {
        const JsonArray* element = jsonArrayAt(i, data);
        DevParamMap* param = settings.findParamByAddress(*jsonIntAt(0, element));
        if (!param || !param->has(DevParamMap::Writable))
            continue;
        param->storeInt(*jsonIntAt(1, element));
        // The value is known now, so it is written as it is.
        param->set(DevParamMap::Loaded);
        param->set(DevParamMap::WriteRequested);
    }
    return Error::Ok;
}
