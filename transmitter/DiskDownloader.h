#pragma once

#include "online/SaveFileDownloader.h"
#include "transmitter/HeldFolder.h"

// A download onto the transmitter's disk: its temporary file is made, put in
// place and removed through the folder the step holds, so that it lands on
// the disk the step checked whatever has been put at the folder's path since.
class DiskDownloader : public SaveFileDownloader
{
    Q_OBJECT

public:
    // targetPath lies below the held folder's root.
    DiskDownloader(const QUrl& url, const HeldFolder& folder, const QString& targetPath, QObject* parent = nullptr);
    ~DiskDownloader() override;

    // Whether the file at that name below the folder is a plain file with that SHA-1 digest already.
    static bool isInPlace(const HeldFolder& folder, const QString& relative, const QString& sha1);

protected:
    bool createOutput(QFile& file, const QString& path, QString* reason) override;
    bool putInPlace(const QString& temporary, const QString& target, QString* reason) override;
    void removeOutput(const QString& path) override;

private:
    HeldFolder folder;
};
