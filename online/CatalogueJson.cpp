/*
 * Turns loosely typed catalogue JSON into Qt values, relying on Qt's conversions, which yield an
 * empty or zero value for a wrong kind. objects() extracts the entries of a catalogue, and the
 * other functions read single values from them.
 */
#include "online/CatalogueJson.h"

#include "core/AppConfig.h"
#include "online/UpdateServer.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <limits>

QVector<QJsonObject> CatalogueJson::objects(const QByteArray& document, QLatin1String key)
{
    QVector<QJsonObject> result;
    const QJsonArray entries = QJsonDocument::fromJson(document).object().value(key).toArray();
    for (const QJsonValue& entry : entries) {
        if (entry.isObject())
            result.append(entry.toObject());
    }
    return result;
}

bool CatalogueJson::idList(const QJsonValue& value, QVector<int>& ids, bool onlyNumbers)
{
    ids.clear();
    if (value.isDouble()) {
        ids.append(integer(value));
        return true;
    }
    if (!value.isArray())
        return false;
    const QJsonArray array = value.toArray();
    for (const QJsonValue& element : array) {
        if (element.isDouble()) {
            ids.append(integer(element));
        } else if (onlyNumbers) {
            ids.clear();
            return false;
        }
    }
    return true;
}

QJsonValue CatalogueJson::localized(const QJsonValue& texts)
{
    const QJsonObject object = texts.toObject();
    const QString language = AppConfig::currentLanguageCode();
    // A text under the user's language wins even when it is no string; "en" serves only when that
    // key is missing.
    return object.contains(language) ? object.value(language) : object.value(QLatin1String("en"));
}

int CatalogueJson::integer(const QJsonValue& number)
{
    const double value = number.toDouble();
    // The range is checked before the cast, which is undefined for a double outside int: 3e9
    // becomes the int maximum, and -3.7 is cut to -3. The negated comparison also catches NaN,
    // which gives 0.
    if (!(value > std::numeric_limits<int>::min()))
        return value < 0 ? std::numeric_limits<int>::min() : 0;
    if (!(value < std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return int(value);
}

QUrl CatalogueJson::page(const QJsonValue& address)
{
    if (!address.isString())
        return QUrl();
    const QUrl page(address.toString());
    // pageUrl() is only the test here; the address is returned as the catalogue wrote it.
    return UpdateServer::pageUrl(page).isEmpty() ? QUrl() : page;
}

QDateTime CatalogueJson::date(const QString& text)
{
    const QDateTime iso = QDateTime::fromString(text, Qt::ISODate);
    return iso.isValid() ? iso : QDateTime::fromString(text, Qt::RFC2822Date);
}
