#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

struct Run
{
    int exitCode = -1;
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    QString output; // what the program wrote to its error channel
};

inline QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A native log of one device whose voltage rises by one each sample, the
// samples 100 ms apart.
inline QByteArray voltageLog(int samples)
{
    QByteArray log = "# Glider\n# evening\n000000000;0000700000;0;Dev; \n000000000;0000700000;1;Volt;V\n";
    for (int i = 0; i < samples; ++i)
        log += QByteArray::number(1 + i * 100).rightJustified(9, '0') + ";0000700000;1;1;0;"
            + QByteArray::number(i) + "\n";
    return log;
}

// Starts the program, built with its test driver, in a home folder of the
// test's own or of one case's, and hears what it says while it runs.
class VoltrimProgram : public QObject
{
protected:
    QTemporaryDir home;
    QProcess* running = nullptr;

    // Lets a program started with VOLTRIM_TEST_WAIT close its window.
    void endInput()
    {
        if (running)
            running->closeWriteChannel();
    }

    QString dataFolder() const { return home.filePath(QStringLiteral("data/voltrim")); }

    // On the virtual display the chart draws with Mesa's software OpenGL,
    // whose leaks ASan cannot attribute and whose shader compiler deadlocks
    // ASan's full unwinding: leaks are checked in the run without a display,
    // which runs the same program without a GL context. The home folder is
    // this test's own unless another is given.
    // onLine hears each line the program writes to its error channel while it runs.
    Run start(const QStringList& arguments, bool onDisplay, const QString& homePath = QString(),
        const QProcessEnvironment& extra = {}, const std::function<void(const QString&)>& onLine = {},
        const QString& executable = QStringLiteral(VOLTRIM_EXECUTABLE))
    {
        const QDir root(homePath.isEmpty() ? home.path() : homePath);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (onDisplay) {
            environment.insert(
                QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0:abort_on_error=0"));
        } else {
            environment.remove(QStringLiteral("DISPLAY"));
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
        }
        environment.insert(QStringLiteral("HOME"), root.path());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), root.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), root.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), root.filePath(QStringLiteral("cache")));
        environment.insert(QStringLiteral("VOLTRIM_NEWS_FEED"), QString());
        // The program finds its picture decoder beside itself.
        environment.remove(QStringLiteral("VOLTRIM_IMAGE_DECODER"));
        environment.insert(extra);
        qRegisterMetaType<QProcess::ExitStatus>();
        QProcess program;
        running = &program;
        const auto stopped = qScopeGuard([this] { running = nullptr; });
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::SeparateChannels);
        program.start(executable, arguments);
        Run run;
        QByteArray output;
        int heard = 0;
        const auto readLines = [&] {
            output += program.readAllStandardError();
            for (int end; onLine && (end = output.indexOf('\n', heard)) >= 0; heard = end + 1)
                onLine(QString::fromUtf8(output.mid(heard, end - heard)));
        };
        connect(&program, &QProcess::readyReadStandardError, &program, readLines);
        // Waited for in the event loop, where a server of the test answers the program.
        QSignalSpy finished(&program, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished));
        if (!program.waitForStarted(30000) || !finished.wait(120000)) {
            program.kill();
            program.waitForFinished();
            run.output = QString::fromUtf8(output + program.readAllStandardError());
            return run;
        }
        run.exitCode = program.exitCode();
        run.exitStatus = program.exitStatus();
        run.output = QString::fromUtf8(output + program.readAllStandardError());
        return run;
    }

    // The runs play their log ten times as fast as the program's own rate,
    // 400 ms a step, so the last step before the end of 3000 ms is at 2800 ms:
    // each step redraws every window of the layout.
    static QProcessEnvironment quickPlay()
    {
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("VOLTRIM_TEST_RATE"), QStringLiteral("10"));
        return environment;
    }

    // A transmitter disk of our own in the folder (a Corvex Lumo), and the
    // block device and mount table that make the program find it, named in
    // extra; the disk's path, or an empty text when it could not be made.
    static QString standInDisk(const QTemporaryDir& own, QProcessEnvironment& extra)
    {
        const QString block = own.filePath(QStringLiteral("sys/block/sdb"));
        const QString disk = own.filePath(QStringLiteral("disk"));
        const bool made = QDir().mkpath(block + QStringLiteral("/device"))
            && writeAll(block + QStringLiteral("/removable"), "1\n")
            && writeAll(block + QStringLiteral("/device/vendor"), "ZARN    \n")
            && writeAll(block + QStringLiteral("/device/model"), "Corvex Flash    \n")
            && QDir().mkpath(disk + QStringLiteral("/Config"))
            && writeAll(disk + QStringLiteral("/Config/Config.jsn"), R"({"hw":677,"version":"4.23"})")
            && writeAll(own.filePath(QStringLiteral("mounts")),
                "/dev/sdb1 " + QFile::encodeName(disk) + " vfat rw 0 0\n");
        extra.insert(QStringLiteral("VOLTRIM_SYS_BLOCK"), own.filePath(QStringLiteral("sys/block")));
        extra.insert(QStringLiteral("VOLTRIM_MOUNTS"), own.filePath(QStringLiteral("mounts")));
        // No UUID of this computer's own disks names the stand-in.
        extra.insert(QStringLiteral("VOLTRIM_DISK_BY_UUID"), own.filePath(QStringLiteral("by-uuid")));
        extra.insert(QStringLiteral("VOLTRIM_UDEV_DATA"), own.filePath(QStringLiteral("udev")));
        return made ? disk : QString();
    }
};
