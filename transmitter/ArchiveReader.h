#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

#include <memory>

class QIODevice;
class QuaZip;
class QuaZipFile;

// Reads a zip archive from a device, entry by entry in archive order. Entry
// names are read as UTF-8 whatever the archive claims; an entry whose name is
// not UTF-8 is listed with an invalid name, for the caller to refuse.
//
// Entry data is verified as it is read: its length against the size the
// archive declares and its CRC against the one stored. QuaZip compares the
// CRC only once the whole declared size was read, so an entry that ends
// early would otherwise pass as complete.
class ArchiveReader
{
public:
    struct Entry
    {
        QString name; // as stored; for an invalid name, a readable stand-in
        bool nameValid = false;
        bool isFolder = false; // the name ends in '/'
        bool isSymLink = false; // a Unix symbolic link, which is never written out
        quint64 size = 0; // declared, uncompressed
        quint32 crc = 0;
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
    // Makes the entry current; false when the archive cannot reach it.
    bool select(int index);
    // The content of a small entry; empty when it cannot be read, is
    // damaged or is larger than limit bytes.
    QByteArray read(int index, qint64 limit);

    // Opens the data of an entry for readData(); false, with errorString(),
    // when it cannot be read.
    bool openData(int index);
    // The number of bytes read into data, at most maxSize; 0 once the whole
    // entry was read and found complete and intact; -1 when it is not, with
    // errorString().
    qint64 readData(char* data, qint64 maxSize);
    void closeData();
    // Why the entry's data was refused, for a user.
    QString errorString() const { return error; }

private:
    qint64 failData(const QString& reason);

    std::unique_ptr<QuaZip> zip;
    QVector<Entry> list;
    int current = -1;
    std::unique_ptr<QuaZipFile> data;
    int dataIndex = -1;
    quint64 dataRead = 0;
    quint32 dataCrc = 0;
    QString error;
};
