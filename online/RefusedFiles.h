#pragma once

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
        NoDestination, // missing, not a text, or a path that leaves the transmitter's disk
        NoAddress, // missing, not a text, or not an http(s) address
        NoSize, // missing, not a number, negative, or beyond File::MaxSize
        NoDigest // not 40 hexadecimal digits
    };

    // Reads the owner's next file entry into file (AppsSource::parseFile);
    // an entry that cannot be read is kept here instead, by the name the
    // user may know it by, and false is returned.
    bool read(const QJsonValue& entry, File& file);
    bool isEmpty() const { return refused.isEmpty(); }
    // For the user: one clause for each reason, naming its files by their
    // destinations, else by their addresses' file names, else by the
    // entries' positions among the owner's file entries (from 1).
    QString reasons() const;

private:
    struct Entry
    {
        Reason reason;
        QString name; // empty when the entry names no usable file
        int position;
    };

    QVector<Entry> refused;
    int entries = 0;
};
