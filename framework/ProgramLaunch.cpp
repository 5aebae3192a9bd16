#include "framework/ProgramLaunch.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace {

// Spawns the program as posix_spawn does: the new process only changes
// folder and executes, without allocating. A fork that ran code between the
// fork and the exec could wait forever on a lock that another thread of this
// one held at the fork (a sanitizer's allocator does not hand its lock over).
// The program starts a session of its own, so that closing this one's
// terminal does not end it, and a thread of ours waits for its end, so that
// no finished process is left behind while this one still runs.
QString spawnDetached(const QString& program, const QStringList& arguments, const QString& folder)
{
    const QByteArray path = QFile::encodeName(program);
    std::vector<QByteArray> encoded { path };
    for (const QString& argument : arguments)
        encoded.push_back(QFile::encodeName(argument));
    std::vector<char*> argv;
    for (QByteArray& argument : encoded)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const QByteArray workingFolder = QFile::encodeName(folder);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    if (!workingFolder.isEmpty())
        posix_spawn_file_actions_addchdir_np(&actions, workingFolder.constData());
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t pid = 0;
    const int result = posix_spawn(&pid, path.constData(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0)
        return QString::fromLocal8Bit(std::strerror(result));
    std::thread([pid] {
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return QString();
}

} // namespace

ProgramLaunch::Handler& ProgramLaunch::handler()
{
    static Handler installed;
    return installed;
}

void ProgramLaunch::setHandler(Handler newHandler)
{
    handler() = std::move(newHandler);
}

bool ProgramLaunch::startDetached(const QString& program, const QStringList& arguments, const QString& folder)
{
    if (handler())
        return handler()({ Detached, program, arguments, folder, QUrl() }).started;
    return spawnDetached(program, arguments, folder).isEmpty();
}

bool ProgramLaunch::openUrl(const QUrl& url)
{
    if (handler())
        return handler()({ Url, QString(), QStringList(), QString(), url }).started;
    return QDesktopServices::openUrl(url);
}

void ProgramLaunch::startChild(QObject* owner, const QString& program, std::function<void(const QString&)> failed)
{
    if (handler()) {
        const Reply reply = handler()({ Child, program, QStringList(), QString(), QUrl() });
        if (!reply.started)
            QTimer::singleShot(0, owner, [failed, reply] { failed(reply.error); });
        return;
    }
    auto* process = new QProcess(owner);
    QObject::connect(process, &QProcess::errorOccurred, owner, [process, failed](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        failed(startFailure(process->program(), process->errorString()));
        process->deleteLater();
    });
    // The program is given as a path of its own, so blanks in the folder are no problem.
    process->start(program, QStringList(), QIODevice::ReadWrite);
}

QString ProgramLaunch::startFailure(const QString& program, const QString& systemText)
{
    const QFileInfo file(program);
    if (!file.exists())
        return tr("%1 is not installed: there is no such program in %2.")
            .arg(file.fileName(), QDir::toNativeSeparators(file.absolutePath()));
    if (!file.isFile() || !file.isExecutable())
        return tr("%1 is not a program that may be run.").arg(QDir::toNativeSeparators(file.absoluteFilePath()));
    // The system's words begin with the call that failed ("execvp: "), which
    // tells a user nothing.
    const int colon = systemText.indexOf(QLatin1String(": "));
    const bool callFirst = colon > 0 && !systemText.leftRef(colon).contains(QLatin1Char(' '));
    return tr("%1 could not be started: %2").arg(file.fileName(), callFirst ? systemText.mid(colon + 2) : systemText);
}
