#include "transmitter/FreeName.h"

#include <QFile>

#include <sys/stat.h>

QString freeName(const QString& target, const QString& suffix, const std::function<bool(const QString&)>& taken)
{
    QString name = target + suffix;
    for (int n = 1; taken(name); ++n)
        name = target + QLatin1Char('.') + QString::number(n) + suffix;
    return name;
}

QString freeName(const QString& target, const QString& suffix)
{
    return freeName(target, suffix, [](const QString& name) {
        struct stat info;
        return ::lstat(QFile::encodeName(name).constData(), &info) == 0;
    });
}
