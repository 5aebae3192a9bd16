#include "transmitter/SideFileWriter.h"

#include "core/FileError.h"
#include "transmitter/DiskGuard.h"
#include "transmitter/StagedFiles.h"
#include "transmitter/TemporaryFiles.h"

#include <QCoreApplication>

#include <cerrno>
#include <fcntl.h>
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
    // tried again. Only a failure other than a name that is there ends the
    // tries, and so does a way to the name that cannot be gone (a link on
    // it). Made through the folder held, new (O_EXCL) and through no link.
    const HeldFolder& on = disk.folder();
    int error = EEXIST;
    for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
        newCopyName = TemporaryFiles::freeName(on, target, QLatin1String(TemporaryFiles::NewCopySuffix));
        if (newCopyName.isEmpty()) {
            error = errno;
            break;
        }
        // Noted before it is made, and what was made as soon as it is there.
        TemporaryFiles::program().made(disk, newCopyName);
        const int fd = on.openFile(on.relativeOf(newCopyName), O_WRONLY | O_CREAT | O_EXCL, 0644);
        error = errno;
        if (fd >= 0 && newCopy.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
            TemporaryFiles::program().wrote(disk, newCopyName, false);
            return true;
        }
        if (fd >= 0)
            ::close(fd);
        TemporaryFiles::program().kept(newCopyName);
    }
    return fail(HeldFolder::errorText(error));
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
    TemporaryFiles::program().wrote(disk, newCopyName, true);

    StagedFiles swap(disk);
    swap.add(newCopyName, target);
    const bool done = swap.commit();
    committed = swap.isCommitted();
    return done || fail(swap.errorString());
}

void SideFileWriter::discard()
{
    if (newCopyName.isEmpty())
        return;
    newCopy.close();
    TemporaryFiles::program().remove(disk, newCopyName);
}
