#include "telemetry/KVLLogLoader.h"

#include "telemetry/SensorDefaultsLookup.h"
#include "telemetry/TelemetryDataPackage.h"

#include <QDomDocument>
#include <QDomElement>
#include <QDomNodeList>
#include <QIODevice>

KVLLogLoader::KVLLogLoader(QIODevice* device)
    : LogFileLoader(device)
{
}

KVLLogLoader::~KVLLogLoader() = default;

bool KVLLogLoader::load(TelemetryDataPackage* target)
{
    package = target;
    if (!device->isOpen())
        return false;
    QDomDocument document;
    if (!document.setContent(device, false))
        return false;
    document.normalize();

    const QDomNodeList storages = document.documentElement().elementsByTagName(QStringLiteral("dataStorage"));
    for (int s = 0; s < storages.size(); ++s) {
        const QDomElement storage = storages.at(s).toElement();
        const QString idText = storage.attribute(QStringLiteral("dataStorageID"));
        const QByteArray idBytes = idText.toUtf8();
        const uint32_t id = parseId(idBytes.constData(), idBytes.size());
        QString name = storage.attribute(QStringLiteral("name"));
        if (name.isEmpty())
            name = QStringLiteral("-");
        package->sensors().append(TelemetrySensor(id, name));

        const QDomNodeList descriptions = storage.elementsByTagName(QStringLiteral("attrDescription"));
        for (int d = 0; d < descriptions.size(); ++d) {
            const QDomElement description = descriptions.at(d).toElement();
            const TelemetryVar var
                = varWithStoredDefaults(id, description.attribute(QStringLiteral("attrID")).toInt(),
                    description.attribute(QStringLiteral("name")),
                    description.attribute(QStringLiteral("units")));
            package->sensors().last().addVar(var, false);
        }

        const QDomNodeList entities = storage.elementsByTagName(QStringLiteral("entity"));
        for (int e = 0; e < entities.size(); ++e) {
            QStringList fields
                = entities.at(e).toElement().attribute(QStringLiteral("plainData")).split(QLatin1Char(';'));
            if (fields.size() <= 2)
                continue;
            // A row time of 0 would make the row a definition row; such an
            // entity cannot be placed on the log's time base and is skipped.
            if (fields.first().trimmed().toLongLong() == 0)
                continue;
            fields.insert(1, idText);
            parseRow(fields);
        }
    }
    return true;
}
