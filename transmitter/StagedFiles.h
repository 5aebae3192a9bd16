#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class DiskGuard;

// Puts complete new copies of files ("staged" beside their targets) in
// place of the targets, all of them or none. Each target is first moved
// aside, its staged copy takes its name, and the old copies go only once
// every file is in place; when one step fails, every target that was
// touched gets its old content back under its own name. What cannot be
// undone at once because the disk went is undone when it is back
// (TemporaryFiles).
//
// Side names never take the place of a file that is already there, so the
// user's own files are never overwritten or deleted.
class StagedFiles
{
public:
    using RenameFunction = std::function<bool(const QString& from, const QString& to)>;

    // The files are on the transmitter the guard checked.
    explicit StagedFiles(const DiskGuard& disk);
    // Removes the staged copies that were not put in place.
    ~StagedFiles();

    // staged is a complete file of ours (TemporaryFiles) beside target.
    void add(const QString& staged, const QString& target);
    bool isEmpty() const { return pairs.isEmpty(); }

    // Puts every staged copy in place. False when that failed (every target
    // then has its old content) or when an old copy could not be removed
    // afterwards (the new content is in place: isCommitted() tells).
    bool commit();
    bool isCommitted() const { return committed; }
    // Removes the staged copies that are not in place.
    void discard();
    // Why the last operation failed.
    QString errorString() const { return error; }

    // Renames go through here; a test replaces it to make a rename fail. An
    // empty function restores the real one.
    static void setRenameFunction(RenameFunction function);

private:
    struct Pair
    {
        QString staged;
        QString target;
        QString oldCopy; // where the target's old content waits; empty when it had none
        bool inPlace = false;
    };

    void rollBack();

    const DiskGuard& disk;
    QVector<Pair> pairs;
    QString error;
    bool committed = false;
};
