#pragma once

#include "online/File.h"
#include "transmitter/AbstractFileWorker.h"
#include "transmitter/DiskGuard.h"

#include <QString>
#include <QVector>

#include <atomic>

// Installs the files of a firmware update onto the transmitter's disk, one
// after the other, on the worker's thread: a file whose copy on the disk
// already has the expected SHA-1 is kept, any other is downloaded beside its
// place (up to three attempts) and replaces the old copy only once its
// SHA-1 is right, so a failed file leaves the old copy as it was. Every
// destination is confined to the disk; a download that its disk's going cut
// short is taken away once that disk is back (TemporaryFiles).
class UpdateWorker : public AbstractFileWorker
{
    Q_OBJECT

public:
    static constexpr int Attempts = 3;

    UpdateWorker(const TargetDisk& disk, const QVector<File>& files);
    ~UpdateWorker() override;

    QString interruptionReport() const override;

signals:
    void error(UpdateWorker::ErrorType error, QString message);

protected:
    void work() override;

private:
    enum class Outcome
    {
        Done,
        Failed, // failure holds the reason; the job asks the page
        Stopped // aborted, or a fatal error was reported
    };

    Outcome install(const File& file, QString* failure);
    Outcome download(const File& file, const QString& target, QString* failure);

    QVector<File> files;
    DiskGuard guard;
    std::atomic_int installed { 0 };
};
