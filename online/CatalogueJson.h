#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QUrl>
#include <QVector>

// Readers of the values that the update and app catalogues share. The
// catalogues are read leniently: a value of the wrong kind counts as absent.
class CatalogueJson
{
public:
    // The object elements of the array under key in the document's root
    // object; none when the document is not such an object.
    static QVector<QJsonObject> objects(const QByteArray& document, QLatin1String key);
    // A number is a list of one; an array gives its numbers, and with
    // onlyNumbers holds nothing else. False for any other kind, with ids left
    // empty.
    static bool idList(const QJsonValue& value, QVector<int>& ids, bool onlyNumbers = false);
    // The member of a language object under the user's language, else "en".
    static QJsonValue localized(const QJsonValue& texts);
    // A number truncated to an integer, held within the int range.
    static int integer(const QJsonValue& number);
    // A localized description page address; empty unless it leads to a page
    // on the update server.
    static QUrl page(const QJsonValue& address);
    // ISO 8601, else RFC 2822; invalid when neither.
    static QDateTime date(const QString& text);
};
