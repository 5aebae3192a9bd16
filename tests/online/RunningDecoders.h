#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QStringList>
#include <QTest>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

// The system's line on a process (/proc/<pid>/stat): its name, and the
// fields after it, from its state and parent on; no fields when there is no
// such process.
inline QList<QByteArray> processFields(const QString& pid, QByteArray* name = nullptr)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = stat.readAll();
    // The name may hold blanks: the state and the parent follow its last ')'.
    const int end = text.lastIndexOf(')');
    if (name)
        *name = text.mid(text.indexOf('(') + 1, end - text.indexOf('(') - 1);
    return text.mid(end + 2).split(' ');
}

// Whether a process runs (or is stopped), and is not a zombie waiting to be reaped.
inline bool processRuns(qint64 pid)
{
    const QList<QByteArray> fields = processFields(QString::number(pid));
    return !fields.isEmpty() && fields.at(0) != "Z";
}

// Whether pid is a picture decoder, running or stopped. Once a decoder has
// ended its number may soon be another process's, on a busy machine within
// seconds: a test asks this before it signals a number it kept.
inline bool isDecoder(qint64 pid)
{
    QByteArray name;
    const QList<QByteArray> fields = processFields(QString::number(pid), &name);
    return !fields.isEmpty() && fields.at(0) != "Z" && name.startsWith("voltrim-imaged");
}

// The picture decoders this program runs now, idle or busy (not those that
// have ended and wait to be reaped).
inline QList<pid_t> runningDecoders()
{
    QList<pid_t> found;
    const QByteArray self = QByteArray::number(qint64(::getpid()));
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool number = false;
        const pid_t pid = pid_t(entry.toInt(&number));
        QByteArray name;
        const QList<QByteArray> fields = number ? processFields(entry, &name) : QList<QByteArray>();
        if (fields.size() > 1 && fields.at(0) != "Z" && fields.at(1) == self
            && name.startsWith("voltrim-imaged"))
            found.append(pid);
    }
    return found;
}

// Kills the decoders waiting for a picture, as something outside the
// program may; false when one would not go.
inline bool killIdleDecoders()
{
    for (const pid_t pid : runningDecoders())
        ::kill(pid, SIGKILL);
    return QTest::qWaitFor([] { return runningDecoders().isEmpty(); }, 20000);
}
