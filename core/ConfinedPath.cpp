/*
 * Keeps relative names below a root folder, in two ways. isConfined and join judge the text alone
 * and refuse whatever is not already plain, while clean first resolves dots and resolve then walks
 * the result on the disk, looking for links. An empty result means refusal throughout.
 */
#include "core/ConfinedPath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QTextCodec>

bool ConfinedPath::isConfined(const QString& relative)
{
    if (relative.isEmpty() || relative.contains(QLatin1Char('\\')) || relative.contains(QChar(0)))
        return false;
    // The split keeps empty parts, so a leading, trailing or doubled '/' shows up as an empty
    // segment and is refused.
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

QString ConfinedPath::clean(const QString& relative)
{
    if (relative.isEmpty() || relative.startsWith(QLatin1Char('/')) || relative.contains(QLatin1Char('\\'))
        || relative.contains(QChar(0)))
        return QString();
    QStringList kept;
    const QStringList segments = relative.split(QLatin1Char('/'));
    for (const QString& segment : segments) {
        if (segment.isEmpty() || segment == QLatin1String("."))
            continue;
        // Each ".." takes back one kept name: "a/../b" gives "b", but "a/../../b" finds nothing
        // left to take back and is refused.
        if (segment == QLatin1String("..")) {
            if (kept.isEmpty())
                return QString();
            kept.removeLast();
            continue;
        }
        kept.append(segment);
    }
    return kept.join(QLatin1Char('/'));
}

QString ConfinedPath::resolve(const QString& root, const QString& relative, QString* reason)
{
    const auto refuse = [reason](const char* text) {
        if (reason)
            *reason = QCoreApplication::translate("ConfinedPath", text);
        return QString();
    };
    const QString cleaned = clean(relative);
    if (cleaned.isEmpty())
        return refuse("the name is absolute or leads out of its folder");
    // Links in root itself are resolved here, so the loop below has to test only the parts under
    // it. A part that does not exist yet passes, which lets new files be named.
    const QString base = QFileInfo(root).canonicalFilePath();
    if (base.isEmpty())
        return refuse("the folder does not exist");
    QString path = base;
    const QStringList segments = cleaned.split(QLatin1Char('/'));
    for (const QString& segment : segments) {
        path += QLatin1Char('/') + segment;
        // isSymLink looks at the link itself, so a dangling link is caught too.
        if (QFileInfo(path).isSymLink())
            return refuse("the path passes through a symbolic link");
    }
    return path;
}

bool ConfinedPath::decodeName(const QByteArray& raw, QString* text)
{
    // A leading byte-order mark stays part of the name.
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    // 106 is the registered number of UTF-8. Bytes left over in the state reveal a sequence cut
    // off at the end of the name.
    const QString decoded = QTextCodec::codecForMib(106)->toUnicode(raw.constData(), raw.size(), &state);
    if (state.invalidChars > 0 || state.remainingChars > 0)
        return false;
    *text = decoded;
    return true;
}
