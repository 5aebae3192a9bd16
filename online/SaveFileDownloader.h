#pragma once

#include "online/AbstractDownloader.h"

#include <QFile>

// A download into a file. The body goes to the target's name followed by
// tempSuffix, and only a complete download replaces the target, in one
// rename; after any failure the target is as it was and the temporary file
// is gone.
class SaveFileDownloader : public AbstractDownloader
{
    Q_OBJECT

public:
    static constexpr char tempSuffix[] = ".vtdownload";

    SaveFileDownloader(const QUrl& url, const QString& targetPath, QObject* parent = nullptr);
    ~SaveFileDownloader() override;

    QString getTargetPath() const { return targetPath; }

protected:
    QIODevice* getOutputDevice() override { return &file; }
    QString getOpenErrorText() const override;
    void cleanup() override { removePartialFile(); }
    bool finalize() override;

private:
    void removePartialFile();

    QFile file;
    QString targetPath;
};
