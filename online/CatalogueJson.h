#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QVector>

// Readers of the values that the update and app catalogues share. The
// catalogues are read leniently: a value of the wrong kind counts as absent.
class CatalogueJson
{
public:
    // The root object of a cached document; empty when it is not one.
    static QJsonObject rootObject(const QByteArray& document);
    // A number is a list of one; an array gives its numbers. False for any
    // other kind, with ids left empty.
    static bool idList(const QJsonValue& value, QVector<int>& ids);
    // The member of a language object under the user's language, else "en".
    static QJsonValue localized(const QJsonValue& texts);
    // A number truncated to an integer, held within the int range.
    static int integer(const QJsonValue& number);
    // ISO 8601, else RFC 2822; invalid when neither.
    static QDateTime date(const QString& text);
};
