#include "core/ConfinedPath.h"

#include <QDir>
#include <QStringList>

bool ConfinedPath::isConfined(const QString& relative)
{
    if (relative.isEmpty() || relative.contains(QLatin1Char('\\')) || relative.contains(QChar(0)))
        return false;
    const QStringList segments = relative.split(QLatin1Char('/'));
    for (const QString& segment : segments) {
        if (segment.isEmpty() || segment == QLatin1String(".") || segment == QLatin1String(".."))
            return false;
    }
    return true;
}

QString ConfinedPath::join(const QString& root, const QString& relative)
{
    if (!isConfined(relative))
        return QString();
    return QDir::cleanPath(root + QLatin1Char('/') + relative);
}
