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
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!number || !stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        // The name may hold blanks: the state and the parent follow its last ')'.
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields.at(0) != "Z" && fields.at(1) == self && text.contains("(voltrim-imaged"))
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
