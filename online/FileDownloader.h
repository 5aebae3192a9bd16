#pragma once

#include "online/AbstractDownloader.h"

#include <QBuffer>

// A download kept in memory, refused beyond DownloadLimits::MaxBytes.
class FileDownloader : public AbstractDownloader
{
    Q_OBJECT

public:
    FileDownloader(const QUrl& url, QObject* parent = nullptr);

    // Everything received so far.
    QByteArray getData() const { return buffer.data(); }

protected:
    QIODevice* getOutputDevice() override { return &buffer; }
    QString getOpenErrorText() const override;

private:
    QBuffer buffer;
};
