#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

#include <memory>

class QIODevice;
class QuaZip;

// Reads a zip archive from a device, entry by entry in archive order. Entry
// names are read as UTF-8 whatever the archive claims; an entry whose name is
// not UTF-8 is listed with an invalid name, for the caller to refuse.
class ArchiveReader
{
public:
    struct Entry
    {
        QString name; // as stored; for an invalid name, a readable stand-in
        bool nameValid = false;
        bool isFolder = false; // the name ends in '/'
        bool isSymLink = false; // a Unix symbolic link, which is never written out
    };

    explicit ArchiveReader(QIODevice* device);
    ~ArchiveReader();

    // Opens the archive and reads its list of entries; false when it is no
    // readable zip archive.
    bool open();
    void close();

    const QVector<Entry>& entries() const { return list; }
    // The index of the entry whose cleaned name equals the cleaned name
    // given, ignoring case; -1 when there is none.
    int find(const QString& name) const;
    // Makes the entry current for a QuaZipFile on archive(); false when the
    // archive cannot reach it.
    bool select(int index);
    QuaZip* archive() { return zip.get(); }
    // The content of a small entry; empty when it cannot be read or is
    // larger than limit bytes.
    QByteArray read(int index, qint64 limit);

private:
    std::unique_ptr<QuaZip> zip;
    QVector<Entry> list;
    int current = -1;
};
