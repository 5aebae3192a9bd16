#pragma once

#include <QFile>
#include <QString>

class DiskGuard;

// Writes the new content of a file on the transmitter's disk beside it and
// puts it in place only when it is complete. At every moment the file is
// either its old content under its own name, the old content moved aside
// beside the complete new content, or the new content under its own name.
//
// The side copies are named after the file (TemporaryFiles), made through
// the folder the guard holds, and the new copy takes the file's place
// through StagedFiles.
class SideFileWriter
{
public:
    // target is on the transmitter the guard checked.
    SideFileWriter(const QString& target, const DiskGuard& disk);
    // Removes the new copy unless it was committed.
    ~SideFileWriter();

    // Creates the new copy; false when it cannot be created.
    bool open();
    // False unless every byte was stored.
    bool write(const char* data, qint64 length);
    // Completes the new copy and puts it in place of the target; on failure
    // the target keeps its old content under its own name.
    bool commit();
    // Removes the new copy.
    void discard();

    QString newCopyPath() const { return newCopyName; }
    // Why the last operation failed.
    QString errorString() const { return error; }

private:
    bool fail(const QString& reason);

    QString target;
    const DiskGuard& disk;
    QFile newCopy; // open on the descriptor made through the folder held
    QString newCopyName;
    QString error;
    bool committed = false;
};
