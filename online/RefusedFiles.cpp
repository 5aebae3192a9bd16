#include "online/RefusedFiles.h"

#include "online/AppsSource.h"
#include "online/File.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QStringList>
#include <QUrl>

#include <algorithm>

namespace {

QString reasonText(RefusedFiles::Reason reason)
{
    switch (reason) {
    case RefusedFiles::NoOwner:
        return QCoreApplication::translate(
            "RefusedFiles", "the update server does not say which update %1 belongs to");
    case RefusedFiles::SameDestination:
        return QCoreApplication::translate(
            "RefusedFiles", "the update server gives more than one entry for %1");
    case RefusedFiles::NoDestination:
        return QCoreApplication::translate(
            "RefusedFiles", "the update server gives no usable destination on the transmitter's disk for %1");
    case RefusedFiles::UnfitDestination:
        return QCoreApplication::translate("RefusedFiles",
            "the update server gives %1 a destination that the transmitter's disk cannot hold: %2");
    case RefusedFiles::NoAddress:
        return QCoreApplication::translate(
            "RefusedFiles", "the update server gives no web address (http or https) for %1");
    case RefusedFiles::NoSize:
        return QCoreApplication::translate("RefusedFiles", "the update server gives no valid size for %1");
    case RefusedFiles::NoDigest:
        break;
    }
    return QCoreApplication::translate(
        "RefusedFiles", "the update server gives no checksum for %1, so the file could not be verified");
}

// The destination when it is one; a destination that is not must not be
// shown as if it were, so then the file name of the address.
ServerLine nameOf(const QJsonObject& entry)
{
    const Destination destination(entry.value(QLatin1String("destination")).toString());
    if (destination.isBelowRoot())
        return destination.shown();
    return ServerLine(QUrl(entry.value(QLatin1String("url")).toString(), QUrl::TolerantMode).fileName());
}

} // namespace

bool RefusedFiles::read(const QJsonValue& entry, File& file)
{
    const QJsonObject object = entry.toObject();
    Reason reason = NoDestination;
    if (!AppsSource::parseFile(object, file, &reason)) {
        refuse(entry, reason);
        if (reason == UnfitDestination)
            refused.last().detail
                = Destination(object.value(QLatin1String("destination")).toString()).reason();
        return false;
    }
    ++entries;
    // Installed one over the other, only one of them would be there.
    const QString destination = file.destination.path().toCaseFolded();
    if (destinations.contains(destination)) {
        refused.append({ SameDestination, file.destination.shown(), entries, QString() });
        return false;
    }
    destinations.insert(destination);
    return true;
}

void RefusedFiles::refuse(const QJsonValue& entry, Reason reason)
{
    ++entries;
    refused.append({ reason, nameOf(entry.toObject()), entries, QString() });
}

QString RefusedFiles::reasons() const
{
    QStringList clauses;
    for (int i = 0; i < refused.size(); ++i) {
        const Entry& first = refused.at(i);
        const bool named = !first.name.isEmpty();
        const auto sameClause = [&first, named](const Entry& entry) {
            return entry.reason == first.reason && entry.detail == first.detail
                && entry.name.isEmpty() != named;
        };
        if (std::any_of(refused.cbegin(), refused.cbegin() + i, sameClause))
            continue;
        QStringList labels;
        for (const Entry& entry : refused) {
            if (!sameClause(entry))
                continue;
            if (labels.size() == MaxNamed) {
                labels.append(QString(QChar(0x2026)));
                break;
            }
            labels.append(named ? entry.name.text() : QString::number(entry.position));
        }
        const QString files = named ? QCoreApplication::translate("RefusedFiles", "its file \"%1\"")
                                          .arg(labels.join(QLatin1String("\", \"")))
                                    : QCoreApplication::translate("RefusedFiles", "its file entry number %1")
                                          .arg(labels.join(QLatin1String(", ")));
        // One pass: a name from the server may hold "%2".
        clauses.append(first.reason == UnfitDestination ? reasonText(first.reason).arg(files, first.detail)
                                                        : reasonText(first.reason).arg(files));
    }
    return clauses.join(QLatin1String("; "));
}
