#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class DiskGuard;

// Puts complete new copies of files ("staged" beside their targets) in
// place of the targets, all of them or none. Each target is first moved
// aside and its staged copy takes its name; once every file is in place, one
// store of the notes makes them all the disk's own at once, and only then do
// the old copies go. When one step fails, every target that was touched gets
// its old content back under its own name. What cannot be undone at once
// because the disk went is undone when it is back, and so is all of it when
// the program ends before that one store (TemporaryFiles).
//
// Side names never take the place of a file that is already there, so the
// user's own files are never overwritten or deleted. Every rename and removal
// goes through the folder the guard holds: all of it lands on the disk the
// guard checked, whatever is put at the folder's path meanwhile.
class StagedFiles
{
public:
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
    // Removes the staged copies that are not in place; false when one stays.
    bool discard();
    // Why the last operation failed.
    QString errorString() const { return error; }

    // Called after each rename and each removal of a commit; a test stops
    // the program there. An empty function calls nothing.
    static void setChangeFunction(std::function<void()> function);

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
