// What the notes of a step cost: each file is written as a restore writes
// it over a file of the disk (its new copy beside it, the old content moved
// aside, one commit, about eight stores of the notes), with the notes
// waiting for the disk only where they must (before a file of ours is made,
// and at the commit), at every store, or never. An app install makes the
// same stores on the window's thread, so what the notes wait for the disk
// there is the window's.
//
// Usage: bench_notes [files, default 3000] [ways, default "needed,every,none"]
//        the folder measured is a temporary one of the system's (TMPDIR), on
//        a disk of its own rather than tmpfs for figures that mean anything.

#include "bench/BenchTools.h"
#include "transmitter/DiskGuard.h"
#include "transmitter/NotesFolder.h"
#include "transmitter/SideFileWriter.h"
#include "transmitter/TargetDisk.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <cstdio>
#include <unistd.h>

namespace {

constexpr int LumoHw = 677;

struct Cost
{
    bool ok = false;
    double fileMs = 0; // a file's whole cost
    double waitedMs = 0; // of it, the notes' waits for the disk
    double waits = 0; // a file
};

Cost measure(const QString& root, int files, const QString& way)
{
    Cost cost;
    qint64 waitedNs = 0;
    qint64 waits = 0;
    NotesFolder::setEveryStoreOnTheDisk(way == QLatin1String("every"));
    NotesFolder::setSyncFunction([&](int fd) {
        if (way == QLatin1String("none"))
            return 0;
        ++waits;
        QElapsedTimer wait;
        wait.start();
        const int result = ::fsync(fd);
        waitedNs += wait.nsecsElapsed();
        return result;
    });
    const QByteArray content(4096, 'x');
    if (!makeTransmitterRoot(root) || !QDir(root).mkpath(QStringLiteral("Img")))
        return cost;
    const auto file = [&root](int n) { return root + QStringLiteral("/Img/f%1.png").arg(n); };
    for (int n = 0; n < files; ++n) {
        QFile old(file(n));
        if (!old.open(QIODevice::WriteOnly) || old.write("old") != 3)
            return cost;
    }
    ::sync();
    DiskGuard guard(TargetDisk::at(root, LumoHw));
    QString reason;
    if (!guard.check(&reason)) {
        std::fprintf(stderr, "%s\n", qPrintable(reason));
        return cost;
    }
    QElapsedTimer all;
    all.start();
    for (int n = 0; n < files; ++n) {
        SideFileWriter out(file(n), guard);
        if (!out.open() || !out.write(content.constData(), content.size()) || !out.commit()) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(file(n)), qPrintable(out.errorString()));
            return cost;
        }
    }
    cost.fileMs = double(all.nsecsElapsed()) / 1e6 / files;
    cost.waitedMs = double(waitedNs) / 1e6 / files;
    cost.waits = double(waits) / files;
    cost.ok = true;
    NotesFolder::setSyncFunction({});
    NotesFolder::setEveryStoreOnTheDisk(false);
    return cost;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int files = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 3000;
    const QStringList ways = argc > 2 ? QString::fromLocal8Bit(argv[2]).split(QLatin1Char(','))
                                      : QStringList { "needed", "every", "none" };
    QTemporaryDir dir;
    if (!dir.isValid() || !useTemporaryDataFolders(dir)) {
        std::fprintf(stderr, "cannot make the temporary folders\n");
        return 1;
    }
    const QMap<QString, const char*> named { { "needed", "waits where it must" },
        { "every", "every store waits" }, { "none", "no store waits" } };
    QMap<QString, Cost> costs;
    for (const QString& way : ways) {
        if (!named.contains(way)) {
            std::fprintf(stderr, "unknown way %s: needed, every or none\n", qPrintable(way));
            return 1;
        }
        const Cost cost = measure(dir.filePath(way), files, way);
        if (!cost.ok)
            return 1;
        costs.insert(way, cost);
        std::printf("%-20s a file %6.2f ms, of it %6.2f ms waiting for the disk in %.1f syncs; "
                    "%d files: %6.2f s, the notes' waits %6.2f s (the window's for an app install)\n",
            named.value(way), cost.fileMs, cost.waitedMs, cost.waits, files, cost.fileMs * files / 1000,
            cost.waitedMs * files / 1000);
    }
    if (costs.contains(QStringLiteral("needed")) && costs.contains(QStringLiteral("every"))) {
        const Cost needed = costs.value(QStringLiteral("needed"));
        const Cost every = costs.value(QStringLiteral("every"));
        std::printf("Every store waiting against only where it must: a file %.2fx, the notes' waits %.2fx\n",
            every.fileMs / needed.fileMs, every.waitedMs / qMax(needed.waitedMs, 1e-9));
    }
    if (costs.contains(QStringLiteral("needed")) && costs.contains(QStringLiteral("none")))
        std::printf("Waiting where it must against never: a file %.2fx\n",
            costs.value(QStringLiteral("needed")).fileMs / costs.value(QStringLiteral("none")).fileMs);
    return 0;
}
