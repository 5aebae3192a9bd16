#include "transmitter/SideFileWriter.h"

#include "core/FileError.h"
#include "core/FileReplace.h"
#include "transmitter/DiskGuard.h"
#include "transmitter/FreeName.h"
#include "transmitter/StagedFiles.h"
#include "transmitter/TemporaryFiles.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cerrno>
#include <unistd.h>

SideFileWriter::SideFileWriter(const QString& target, const DiskGuard& disk)
    : target(target)
    , disk(disk)
{
}

SideFileWriter::~SideFileWriter()
{
    if (!committed)
        discard();
}

bool SideFileWriter::fail(const QString& reason)
{
    error = reason;
    return false;
}

bool SideFileWriter::open()
{
    // A file or link that appeared since the name was chosen is never opened,
    // let alone truncated: the next free name is tried. It may have gone
    // again by the time it is looked for (the new copy of a step that was
    // stopped, taken away as that step ends): its name is free then, and
    // tried again. Only a free name that cannot be made twice ends the tries.
    QString reason;
    QString refused; // a free name that could not be made
    for (int attempt = 0; attempt < 100; ++attempt) {
        newCopy.setFileName(freeName(target, QLatin1String(TemporaryFiles::NewCopySuffix)));
        // Noted before it is made, and what was made as soon as it is there.
        TemporaryFiles::program().made(disk.target(), newCopy.fileName());
        if (createNewFile(newCopy, QIODevice::WriteOnly, LeftOver::Refuse, &reason)) {
            TemporaryFiles::program().wrote(newCopy.fileName(), false);
            return true;
        }
        TemporaryFiles::program().kept(newCopy.fileName());
        const QFileInfo taken(newCopy.fileName());
        if (!taken.exists() && !taken.isSymLink()) {
            if (refused == newCopy.fileName())
                break;
            refused = newCopy.fileName();
        }
    }
    return fail(reason);
}

bool SideFileWriter::write(const char* data, qint64 length)
{
    errno = 0;
    if (newCopy.write(data, length) != length)
        return fail(fileErrorText(newCopy));
    return true;
}

bool SideFileWriter::commit()
{
    if (!newCopy.isOpen())
        return fail(QCoreApplication::translate("SideFileWriter", "The new copy is not open."));
    // The content must be on the disk before it takes the file's name.
    errno = 0;
    const bool stored = newCopy.flush() && newCopy.handle() >= 0 && ::fsync(newCopy.handle()) == 0;
    const QString writeError = fileErrorText(newCopy);
    newCopy.close();
    if (!stored || newCopy.error() != QFileDevice::NoError)
        return fail(writeError);
    TemporaryFiles::program().wrote(newCopy.fileName(), true);

    StagedFiles swap(disk);
    swap.add(newCopy.fileName(), target);
    const bool done = swap.commit();
    committed = swap.isCommitted();
    return done || fail(swap.errorString());
}

void SideFileWriter::discard()
{
    if (newCopy.fileName().isEmpty())
        return;
    newCopy.close();
    TemporaryFiles::program().remove(newCopy.fileName());
}
