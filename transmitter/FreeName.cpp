/*
 * Tries candidate names in turn until a look settles the search; the shorter overload looks with
 * lstat.
 */
#include "transmitter/FreeName.h"

#include <QFile>

#include <cerrno>
#include <sys/stat.h>

QString freeName(const QString& target, const QString& suffix, const std::function<NameLook(const QString&)>& look)
{
    QString name = target + suffix;
    // Each pass looks at the name the last one built: for "a" and ".x", a.x at n = 1, a.1.x at n =
    // 2, and a.999.x at n = 1000.
    for (int n = 1; n <= MaxFreeNameTries; ++n) {
        switch (look(name)) {
        case NameLook::Free:
            return name;
        case NameLook::Blocked:
            return QString();
        case NameLook::Taken:
            name = target + QLatin1Char('.') + QString::number(n) + suffix;
            break;
        }
    }
    errno = EEXIST;
    return QString();
}

QString freeName(const QString& target, const QString& suffix)
{
    return freeName(target, suffix, [](const QString& name) {
        struct stat info;
        if (::lstat(QFile::encodeName(name).constData(), &info) == 0)
            return NameLook::Taken;
        // ENOENT also comes from a missing folder on the way: such a name counts as free.
        return errno == ENOENT ? NameLook::Free : NameLook::Blocked;
    });
}
