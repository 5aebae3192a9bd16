#include "transmitter/FreeName.h"

#include <QFile>

#include <sys/stat.h>

QString freeName(const QString& target, const QString& suffix)
{
    QString name = target + suffix;
    struct stat info;
    for (int n = 1; ::lstat(QFile::encodeName(name).constData(), &info) == 0; ++n)
        name = target + QLatin1Char('.') + QString::number(n) + suffix;
    return name;
}
