#pragma once

#include "online/AbstractDownloader.h"

#include <QFile>

// A download into a file. The body goes to the target's name followed by
// tempSuffix, a file created new for each run (a link or anything else in
// its place is refused, a file of ours left by an interrupted run is
// removed), and only a complete download whose SHA-1 digest is the expected
// one replaces the target, in one rename; after any failure the target is as
// it was and the temporary file is gone. Without an expected digest nothing
// is fetched: an unchecked download never replaces a file.
class SaveFileDownloader : public AbstractDownloader
{
    Q_OBJECT

public:
    static constexpr char tempSuffix[] = ".vtdownload";

    SaveFileDownloader(const QUrl& url, const QString& targetPath, QObject* parent = nullptr);
    ~SaveFileDownloader() override;

    QString getTargetPath() const { return targetPath; }
    // The file its messages name: the target, or, for a target that is a
    // side copy of another file, that file. Its own temporary name is never
    // shown to the user.
    void setShownPath(const QString& path) { shownPath = path; }
    // The SHA-1 digest, 40 hexadecimal digits of either letter case, that the
    // body must have to replace the target.
    void setExpectedSha1(const QString& hex) { expectedSha1 = hex; }
    // The last body was complete but failed its digest; computedSha1 holds
    // the digest it had, in lower-case hexadecimal.
    bool hashMismatch() const { return mismatch; }
    QString computedSha1() const { return computed; }

signals:
    // The temporary file of this run is there now, made new: what its
    // makers note of it (TemporaryFiles) is read from here on.
    void outputCreated(const QString& path);

protected:
    void resetState() override;
    QIODevice* getOutputDevice() override { return &file; }
    QString getOpenErrorText() const override;
    QString openOutput() override;
    void cleanup() override { removePartialFile(); }
    bool finalize() override;

    // Where the temporary file is made and goes: through the file's path
    // here; a downloader onto a disk held open makes it there.
    // Creates the temporary file at path and opens file on it for reading
    // and writing; false with the reason.
    virtual bool createOutput(QFile& file, const QString& path, QString* reason);
    // Puts the closed, complete temporary file in place of the target.
    virtual bool putInPlace(const QString& temporary, const QString& target, QString* reason);
    virtual void removeOutput(const QString& path);
    // Removes the temporary file of this run, if it made one: a subclass
    // that makes it elsewhere calls it in its own destructor.
    void removePartialFile();

private:
    QFile file;
    QString outputPath; // the temporary file's
    QString targetPath;
    QString shownPath;
    QString expectedSha1;
    bool mismatch = false;
    QString computed;
    // Why the temporary file could not be created.
    QString openFailure;
    // The temporary file is this downloader's own, made by the current run.
    bool created = false;
};
