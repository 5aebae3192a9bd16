#pragma once

#include "core/ServerLine.h"

#include <QSet>
#include <QString>
#include <QVector>

class File;
class QJsonValue;

// The file entries of one update or app that the catalogue gives in a form
// that cannot be installed. A single one keeps the whole update or app from
// being installed: installed without one of its files, it would seem to have
// succeeded while it is incomplete.
class RefusedFiles
{
public:
    // Why an entry cannot be read, in the order the reader checks.
    enum Reason
    {
        NoOwner, // not an object, or its update ids ("idUpdate") cannot be read
        NoDestination, // missing, not a text, or a path that leaves the transmitter's disk
        UnfitDestination, // a path that the transmitter's disk cannot hold (Destination::reason)
        NoAddress, // missing, not a text, or not an http(s) address
        NoSize, // missing, not a number, negative, or beyond File::MaxSize
        NoDigest, // not 40 hexadecimal digits
        SameDestination // the destination of an entry before it
    };

    // Reads the owner's next file entry into file (AppsSource::parseFile);
    // an entry that cannot be read is kept here instead, by the name the
    // user may know it by, and false is returned.
    bool read(const QJsonValue& entry, File& file);
    // Keeps an entry that cannot be read for the reason found by the owner's
    // reader (NoOwner).
    void refuse(const QJsonValue& entry, Reason reason);
    bool isEmpty() const { return refused.isEmpty(); }
    // For the user: one clause for each reason (and each detail of it), naming its files by their
    // destinations, else by their addresses' file names, else by the
    // entries' positions among the owner's file entries (from 1); at most
    // MaxNamed of them a clause, then "…".
    QString reasons() const;

    static constexpr int MaxNamed = 10;

private:
    struct Entry
    {
        Reason reason;
        ServerLine name; // empty when the entry names no usable file
        int position;
        QString detail; // why the disk cannot hold its destination (UnfitDestination)
    };

    QVector<Entry> refused;
    int entries = 0;
    // The destinations read, case-folded: the transmitter's disk is FAT, on
    // which names that differ in case only are one file.
    QSet<QString> destinations;
};
