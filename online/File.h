#pragma once

#include "core/ServerLine.h"
#include "online/Destination.h"
#include "online/FSItem.h"

#include <QMetaType>
#include <QUrl>
#include <QVector>

// One downloadable file of a catalogue: where it comes from, its expected
// SHA-1 digest and size, and its path below the target root.
class File : public FSItem
{
public:
    // How the file is installed; the catalogue names it by a word.
    enum Flag
    {
        ForceRewrite = 0,
        Optional = 1,
        DownloadOnly = 2,
        OptionalUnchecked = 3,
        Standard = 4
    };

    // The largest size a catalogue may give: 4 GiB less a byte, the most one
    // file can hold on a FAT32 disk such as a transmitter's. No firmware or
    // app file comes near it, so a larger size is damage.
    static constexpr qint64 MaxSize = 0xFFFFFFFFLL;

    File() = default;
    File(const File&) = default;
    File& operator=(const File&) = default;

    FSItem* clone() const override { return new File(*this); }
    bool isFolder() const override { return false; }
    qint64 getSize() const override { return size; }

    QUrl url;
    // Hexadecimal, in the catalogue's letter case; compared case-insensitively.
    QString hash;
    qint64 size = 0;
    // Below the target root; one that the disk cannot hold is refused where
    // the catalogue is read.
    Destination destination;
    Flag flags = Standard;
    ServerLine description;
};

Q_DECLARE_METATYPE(File)
Q_DECLARE_METATYPE(QVector<File>)
