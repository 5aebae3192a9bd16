#pragma once

// Damaged forms of one file entry of a catalogue, each with the clause that
// refuses the entry's update or app, for the tests that serve them.

#include "core/ServerLine.h"

#include <QJsonObject>
#include <QString>
#include <QVariantMap>
#include <QVector>

struct DamagedFileEntry
{
    const char* tag;
    // What apply() changes in the entry.
    QVariantMap damage;
    // The clause of the refusal that names the file.
    QString reason;

    // The entry with the keys of damage set; an invalid value removes its key.
    static QJsonObject apply(QJsonObject entry, const QVariantMap& damage)
    {
        for (auto key = damage.cbegin(); key != damage.cend(); ++key) {
            if (key.value().isValid())
                entry.insert(key.key(), QJsonValue::fromVariant(key.value()));
            else
                entry.remove(key.key());
        }
        return entry;
    }

    // The forms of the entry for destination, whose address ends in
    // fileName, at position among its owner's file entries (from 1).
    static QVector<DamagedFileEntry> of(const QString& destination, const QString& fileName, int position)
    {
        const QString address
            = QStringLiteral("the update server gives no web address (http or https) for its "
                             "file \"%1\"")
                  .arg(destination);
        const QString size
            = QStringLiteral("the update server gives no valid size for its file \"%1\"").arg(destination);
        const QString place = QStringLiteral(
            "the update server gives no usable destination on the transmitter's disk for its file \"%1\"")
                                  .arg(fileName);
        const QString marked = QString(destination).replace(fileName, QStringLiteral("<i>") + fileName);
        // 86 characters, 258 bytes of UTF-8: only the bytes are too many.
        const QString wide = QString(destination).replace(fileName, QString(86, QChar(0x5B57)));
        const auto unfit = [](const QString& name, const char* why) {
            return QStringLiteral("the update server gives its file \"%1\" a destination that the "
                                  "transmitter's disk cannot hold: %2")
                .arg(name, QLatin1String(why));
        };
        const QString entity = QString(destination).replace(fileName, QStringLiteral("&lt;i&gt;") + fileName);
        const QString digest = QStringLiteral(
            "the update server gives no checksum for its file \"%1\", so the file could not be verified")
                                   .arg(destination);
        return {
            { "no url", { { "url", QVariant() } }, address },
            { "url a number", { { "url", 7 } }, address },
            { "ftp url", { { "url", "ftp://127.0.0.1/files/" + fileName } }, address },
            { "local file url", { { "url", "file:///etc/" + fileName } }, address },
            { "no size", { { "size", QVariant() } }, size },
            { "size a text", { { "size", "6" } }, size },
            { "negative size", { { "size", -1 } }, size },
            { "size of 4 GiB", { { "size", 4294967296.0 } }, size },
            { "no destination", { { "destination", QVariant() } }, place },
            { "destination a number", { { "destination", 7 } }, place },
            { "climbing destination", { { "destination", "../" + fileName } }, place },
            { "absolute destination", { { "destination", "/etc/" + fileName } }, place },
            // Nothing names the file: its position does.
            { "neither destination nor url", { { "destination", QVariant() }, { "url", QVariant() } },
                QStringLiteral(
                    "the update server gives no usable destination on the transmitter's disk for its "
                    "file entry number %1")
                    .arg(position) },
            { "no digest", { { "hash", QVariant() } }, digest },
            { "empty digest", { { "hash", "" } }, digest },
            { "digest one digit short", { { "hash", QString(39, QLatin1Char('a')) } }, digest },
            { "digest not hexadecimal", { { "hash", QString(40, QLatin1Char('g')) } }, digest },
            { "digest a number", { { "hash", 1234 } }, digest },
            // A name that reads as markup is shown as it is written; the
            // transmitter's disk takes no '<' or '>', so it is refused there.
            { "markup in its name", { { "destination", marked } },
                unfit(marked,
                    "a name in it holds one of the characters < > \" : \\ | ? *, which the disk does not "
                    "take") },
            { "entities in its name", { { "destination", entity }, { "hash", QVariant() } },
                QStringLiteral("the update server gives no checksum for its file \"%1\", so the file "
                               "could not be verified")
                    .arg(entity) },
            { "a name longer than 255 bytes", { { "destination", wide } },
                // Shown with a place to break in each 40 characters.
                unfit(ServerLine(wide).text(), "a name in it is longer than 255 bytes in UTF-8") },
            { "a name ending in a dot", { { "destination", destination + '.' } },
                unfit(destination + '.', "a name in it ends in a dot or a space, which the disk drops") },
        };
    }
};
