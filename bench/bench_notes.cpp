// What the notes of a step cost: each file is written as a restore writes
// it over a file of the disk (its new copy beside it, the old content moved
// aside, one commit, about eight stores of the notes), with the notes
// waiting for the disk only where they must (before a file of ours is made,
// and at the commit), at every store, or never. An app install makes the
// same stores on the window's thread, so what the notes wait for the disk
// there is the window's.
//
// Usage: bench_notes [files, default 3000] [ways, default "needed,every,none"]
//        The folders measured are temporary ones of the system's (TMPDIR):
//        on a disk, not tmpfs, for figures that mean anything. The ways take
//        turns, a twentieth of the files at a time.

#include "bench/BenchTools.h"
#include "transmitter/DiskGuard.h"
#include "transmitter/FileOperation.h"
#include "transmitter/NotesFolder.h"
#include "transmitter/SideFileWriter.h"
#include "transmitter/TargetDisk.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

constexpr int LumoHw = 677;
// The ways take turns in slices of the files, so that a machine whose load
// changes meanwhile weighs on each alike.
constexpr int Slices = 20;

// One way of waiting, on a disk of its own.
struct Way
{
    QString name;
    QString root;
    std::unique_ptr<DiskGuard> guard;
    qint64 ns = 0; // the files' whole cost
    qint64 waitedNs = 0; // of it, the notes' waits for the disk
    qint64 waits = 0;
};

QString fileOf(const Way& way, int n)
{
    return way.root + QStringLiteral("/Img/f%1.png").arg(n);
}

// A disk whose files all have old content.
bool prepare(Way& way, int files)
{
    if (!makeTransmitterRoot(way.root) || !QDir(way.root).mkpath(QStringLiteral("Img")))
        return false;
    for (int n = 0; n < files; ++n) {
        QFile old(fileOf(way, n));
        if (!old.open(QIODevice::WriteOnly) || old.write("old") != 3)
            return false;
    }
    way.guard = std::make_unique<DiskGuard>(TargetDisk::at(way.root, LumoHw));
    QString reason;
    if (!way.guard->check(&reason)) {
        std::fprintf(stderr, "%s\n", qPrintable(reason));
        return false;
    }
    return true;
}

// Writes the files from first up to end as a restore does.
bool write(Way& way, int first, int end)
{
    const bool none = way.name == QLatin1String("none");
    NotesFolder::setEveryStoreOnTheDisk(way.name == QLatin1String("every"));
    // The notes' waits for the disk are counted and timed here, made on the
    // file or folder the notes name (the one they have open).
    FileOperation::setHook([&way, none](const FileOperation& operation) {
        if (operation.kind != FileOperation::Sync || operation.held)
            return FileOperation::Made;
        if (none)
            return FileOperation::Synced;
        ++way.waits;
        QElapsedTimer wait;
        wait.start();
        const int fd = ::open(QFile::encodeName(operation.path()).constData(), O_RDONLY | O_CLOEXEC);
        const int error = fd < 0 || ::fsync(fd) != 0 ? errno : 0;
        if (fd >= 0)
            ::close(fd);
        way.waitedNs += wait.nsecsElapsed();
        return error != 0 ? error : FileOperation::Synced;
    });
    const QByteArray content(4096, 'x');
    QElapsedTimer all;
    all.start();
    for (int n = first; n < end; ++n) {
        SideFileWriter out(fileOf(way, n), *way.guard);
        if (!out.open() || !out.write(content.constData(), content.size()) || !out.commit()) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(fileOf(way, n)), qPrintable(out.errorString()));
            return false;
        }
    }
    way.ns += all.nsecsElapsed();
    FileOperation::setHook({});
    NotesFolder::setEveryStoreOnTheDisk(false);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int files = argc > 1 ? qMax(Slices, QByteArray(argv[1]).toInt()) : 3000;
    const QStringList names = argc > 2 ? QString::fromLocal8Bit(argv[2]).split(QLatin1Char(','))
                                       : QStringList { "needed", "every", "none" };
    QTemporaryDir dir;
    if (!dir.isValid() || !useTemporaryDataFolders(dir)) {
        std::fprintf(stderr, "cannot make the temporary folders\n");
        return 1;
    }
    const QMap<QString, const char*> told { { "needed", "waits where it must" },
        { "every", "every store waits" }, { "none", "no store waits" } };
    std::vector<Way> ways;
    for (const QString& name : names) {
        if (!told.contains(name)) {
            std::fprintf(stderr, "unknown way %s: needed, every or none\n", qPrintable(name));
            return 1;
        }
        ways.push_back({ name, dir.filePath(name), nullptr });
        if (!prepare(ways.back(), files))
            return 1;
    }
    ::sync();
    for (int slice = 0; slice < Slices; ++slice) {
        for (Way& way : ways) {
            if (!write(way, files * slice / Slices, files * (slice + 1) / Slices))
                return 1;
        }
    }
    QMap<QString, const Way*> byName;
    for (const Way& way : ways) {
        byName.insert(way.name, &way);
        std::printf("%-20s a file %6.2f ms, of it %6.2f ms waiting for the disk in %.1f syncs; "
                    "%d files: %6.2f s, the notes' waits %6.2f s (the window's for an app install)\n",
            told.value(way.name), double(way.ns) / 1e6 / files, double(way.waitedNs) / 1e6 / files,
            double(way.waits) / files, files, double(way.ns) / 1e9, double(way.waitedNs) / 1e9);
    }
    if (byName.contains(QStringLiteral("needed")) && byName.contains(QStringLiteral("every"))) {
        const Way* needed = byName.value(QStringLiteral("needed"));
        const Way* every = byName.value(QStringLiteral("every"));
        std::printf("Every store waiting against only where it must: a file %.2fx, the notes' waits %.2fx\n",
            double(every->ns) / double(needed->ns),
            double(every->waitedNs) / double(qMax<qint64>(needed->waitedNs, 1)));
    }
    if (byName.contains(QStringLiteral("needed")) && byName.contains(QStringLiteral("none")))
        std::printf("Waiting where it must against never: a file %.2fx\n",
            double(byName.value(QStringLiteral("needed"))->ns)
                / double(byName.value(QStringLiteral("none"))->ns));
    return 0;
}
