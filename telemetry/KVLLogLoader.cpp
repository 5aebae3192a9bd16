#include "telemetry/KVLLogLoader.h"

#include "telemetry/SensorDefaultsLookup.h"
#include "telemetry/TelemetryDataPackage.h"

#include <QDomDocument>
#include <QDomElement>
#include <QDomNamedNodeMap>
#include <QDomNodeList>
#include <QIODevice>

namespace {

const QString storageTag = QStringLiteral("dataStorage");

// The log's date from the document's header, the part outside the devices'
// storages: the first attribute, or text of an element that holds no
// elements, that is a date.
QDateTime headerDate(const QDomElement& element)
{
    if (element.tagName() == storageTag)
        return QDateTime();
    const QDomNamedNodeMap attributes = element.attributes();
    for (int i = 0; i < attributes.count(); ++i) {
        const QDateTime date = LogFileLoader::dateInText(attributes.item(i).nodeValue().trimmed());
        if (date.isValid())
            return date;
    }
    QDomElement child = element.firstChildElement();
    if (child.isNull())
        return LogFileLoader::dateInText(element.text().trimmed());
    for (; !child.isNull(); child = child.nextSiblingElement()) {
        const QDateTime date = headerDate(child);
        if (date.isValid())
            return date;
    }
    return QDateTime();
}

} // namespace

KVLLogLoader::KVLLogLoader(QIODevice* device)
    : LogFileLoader(device)
{
}

KVLLogLoader::~KVLLogLoader() = default;

bool KVLLogLoader::load(TelemetryDataPackage* target)
{
    start(target);
    if (!device->isOpen())
        return failToOpen();
    QDomDocument document;
    QString message;
    int line = 0;
    if (!document.setContent(device, false, &message, &line)) {
        // The parser's own words stay as Qt gives them.
        refuse(line, tr("not readable as XML (%1)").arg(message));
        return false;
    }
    document.normalize();
    package->setDate(headerDate(document.documentElement()));

    const QDomNodeList storages = document.documentElement().elementsByTagName(storageTag);
    for (int s = 0; s < storages.size(); ++s) {
        const QDomElement storage = storages.at(s).toElement();
        const QString idText = storage.attribute(QStringLiteral("dataStorageID"));
        const QByteArray idBytes = idText.toUtf8();
        const uint32_t id = parseId(idBytes.constData(), idBytes.size());
        QString name = storage.attribute(QStringLiteral("name"));
        if (name.isEmpty())
            name = QStringLiteral("-");
        // A device is one device of the log however many storages name it:
        // its samples all go to the first, as in a native log.
        TelemetrySensor* sensor = package->sensorById(id);
        if (!sensor) {
            package->sensors().append(TelemetrySensor(id, name));
            sensor = &package->sensors().last();
        }

        const QDomNodeList descriptions = storage.elementsByTagName(QStringLiteral("attrDescription"));
        for (int d = 0; d < descriptions.size(); ++d) {
            const QDomElement description = descriptions.at(d).toElement();
            // Parameter 0 is the device itself in the native log: such a
            // parameter would rename the device and lose its samples.
            const QString param = description.attribute(QStringLiteral("attrID"));
            bool isNumber = false;
            const int number = param.toInt(&isNumber);
            if (!isNumber || number <= 0) {
                refuse(description.lineNumber(),
                    tr("the attribute id \"%1\" is no parameter number").arg(param));
                return false;
            }
            // A repeated parameter would never get a sample: they all go to
            // the first, whose label and unit the log keeps.
            if (sensor->findVar(number)) {
                passOver(description.lineNumber(), tr("the attribute id %1 repeats").arg(number));
                continue;
            }
            const TelemetryVar var
                = varWithStoredDefaults(id, number, description.attribute(QStringLiteral("name")),
                    description.attribute(QStringLiteral("units")));
            sensor->addVar(var, false);
        }

        const QDomNodeList entities = storage.elementsByTagName(QStringLiteral("entity"));
        for (int e = 0; e < entities.size(); ++e) {
            const QDomElement entity = entities.at(e).toElement();
            QStringList fields = entity.attribute(QStringLiteral("plainData")).split(QLatin1Char(';'));
            if (fields.size() <= 2)
                continue;
            // A row time of 0 would make the row a definition row; such an
            // entity cannot be placed on the log's time base and is skipped.
            if (fields.first().trimmed().toLongLong() == 0)
                continue;
            fields.insert(1, idText);
            if (parseRow(fields, entity.lineNumber()) == Row::Refused)
                return false;
        }
    }
    return true;
}
