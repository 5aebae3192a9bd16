/*
 * Judges whether a path from a catalogue could be stored on the disk, and words the verdict for
 * the user. The constructor does all the judging: first the path as a whole, then its names from
 * left to right, up to the first fault. The text is kept unaltered, even when it is refused. A
 * folder goes through the same constructor, so it gets a verdict of its own, which may differ from
 * that of its file.
 */
#include "online/Destination.h"

#include "core/ConfinedPath.h"

#include <QCoreApplication>
#include <QVector>

namespace {

bool isRefusedCharacter(QChar c)
{
    static const QString refused = QStringLiteral("<>\":\\|?*");
    return refused.contains(c);
}

// A character that ends the line or shows nothing where it is named.
bool isControl(QChar c)
{
    const ushort code = c.unicode();
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x2028 || code == 0x2029;
}

} // namespace

Destination::Destination(const QString& fromCatalogue)
    : exact(fromCatalogue)
{
    // An empty path keeps the initial verdict, Missing.
    if (exact.isEmpty())
        return;
    // Outside the root it names no place on the disk at all, whatever its names hold.
    if (!ConfinedPath::isConfined(exact)) {
        found = OutOfTheDisk;
        return;
    }
    if (exact.size() > MaxPath) {
        found = LongPath;
        return;
    }
    found = Fits;
    const QVector<QStringRef> names = exact.splitRef(QLatin1Char('/'));
    for (const QStringRef& name : names) {
        found = faultOfName(name.toString());
        if (found != Fits)
            return;
    }
}

Destination::Fault Destination::faultOfName(const QString& name)
{
    for (int i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (isRefusedCharacter(c))
            return RefusedCharacter;
        // A proper pair is one whole character, so both halves are skipped; a half left alone
        // falls through to the check below and is refused.
        if (c.isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        if (isControl(c) || c.isSurrogate())
            return ControlCharacter;
    }
    if (name.size() > MaxName)
        return LongName;
    // UTF-8 takes at least one byte per UTF-16 unit, so this test must follow the one on units, or
    // LongName would never be told. 128 Cyrillic letters pass that one but make 256 bytes here.
    if (name.toUtf8().size() > MaxName)
        return ManyBytes;
    if (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' ')))
        return TrailingDotOrSpace;
    return Fits;
}

QString Destination::reason() const
{
    switch (found) {
    case Fits:
        return QString();
    case Missing:
        return QCoreApplication::translate("Destination", "it names no file");
    case OutOfTheDisk:
        return QCoreApplication::translate(
            "Destination", "it leads out of the disk's root, or holds an empty name, \".\" or \"..\"");
    case RefusedCharacter:
        return QCoreApplication::translate("Destination",
            "a name in it holds one of the characters < > \" : \\ | ? *, which the disk does not take");
    case ControlCharacter:
        return QCoreApplication::translate(
            "Destination", "a name in it holds a control character, a line break or half a character");
    case LongName:
        return QCoreApplication::translate("Destination", "a name in it is longer than %1 characters")
            .arg(MaxName);
    case ManyBytes:
        return QCoreApplication::translate("Destination", "a name in it is longer than %1 bytes in UTF-8")
            .arg(MaxName);
    case TrailingDotOrSpace:
        return QCoreApplication::translate(
            "Destination", "a name in it ends in a dot or a space, which the disk drops");
    case LongPath:
        break;
    }
    return QCoreApplication::translate("Destination", "it is longer than %1 characters").arg(MaxPath);
}

QString Destination::fileName() const
{
    // Without a slash lastIndexOf gives -1, so the cut starts at 0 and the whole path is the name.
    return exact.mid(exact.lastIndexOf(QLatin1Char('/')) + 1);
}

Destination Destination::folder() const
{
    const int slash = exact.lastIndexOf(QLatin1Char('/'));
    // "a/b/c.bin" gives "a/b"; "c.bin" has no slash and gives an empty destination, whose fault is
    // Missing.
    return Destination(slash > 0 ? exact.left(slash) : QString());
}

ServerLine Destination::shown(const QString& root) const
{
    return ServerLine(root.isEmpty() ? exact : root + QLatin1Char('/') + exact);
}
