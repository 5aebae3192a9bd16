// The confinement of paths that outside sources name below a root folder:
// catalogue destinations and the entry names of backup archives. The input
// is an entry's name as stored. It is decoded as a restore decodes it
// (UTF-8 only) and as IBM 437 (the other encoding of zip names), and each
// reading goes through every check: what is accepted lies below the root,
// never passes through the root's symbolic link, and is the very name.
#include "core/ConfinedPath.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QDir>
#include <QFile>
#include <QTextCodec>

namespace {

// A root with a symbolic link to a folder beside it, as a hostile disk could hold.
QString makeRoot()
{
    const QString base = QDir(Fuzz::workFolder()).filePath(QStringLiteral("confined"));
    const QString root = base + QStringLiteral("/root");
    QDir().mkpath(root + QStringLiteral("/Config"));
    QDir().mkpath(base + QStringLiteral("/outside"));
    if (!QFile::link(base + QStringLiteral("/outside"), root + QStringLiteral("/Link")))
        Fuzz::fail("cannot make the root's link");
    return QDir(root).canonicalPath();
}

void check(const QString& root, const QString& name)
{
    const QByteArray shown = name.toUtf8();
    const QString joined = ConfinedPath::join(root, name);
    if (joined.isEmpty() != !ConfinedPath::isConfined(name))
        Fuzz::fail("join and isConfined disagree", shown);
    if (!joined.isEmpty() && joined != root + QLatin1Char('/') + name)
        Fuzz::fail("join changed the name", shown + " -> " + joined.toUtf8());

    const QString cleaned = ConfinedPath::clean(name);
    if (!cleaned.isEmpty()) {
        if (!ConfinedPath::isConfined(cleaned) || ConfinedPath::clean(cleaned) != cleaned)
            Fuzz::fail("a cleaned name is not a plain relative name", shown + " -> " + cleaned.toUtf8());
        if (QDir::cleanPath(root + QLatin1Char('/') + name) != root + QLatin1Char('/') + cleaned)
            Fuzz::fail("a cleaned name names another place", shown + " -> " + cleaned.toUtf8());
    }

    const QString resolved = ConfinedPath::resolve(root, name);
    if (resolved.isEmpty())
        return;
    if (resolved != root + QLatin1Char('/') + cleaned)
        Fuzz::fail("an accepted name resolves elsewhere", shown + " -> " + resolved.toUtf8());
    if (cleaned.section(QLatin1Char('/'), 0, 0) == QLatin1String("Link"))
        Fuzz::fail("an accepted name passes through a symbolic link", shown);
}

} // namespace

VOLTRIM_FUZZ_APPLICATION(Fuzz::AppKind::Core)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString root = makeRoot();
    static QTextCodec* ibm437 = QTextCodec::codecForName("IBM 437");
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    QString name;
    if (ConfinedPath::decodeName(bytes, &name)) {
        if (name.toUtf8() != bytes)
            Fuzz::fail("a decoded name is not the name stored", bytes.toHex());
        check(root, name);
    }
    check(root, ibm437->toUnicode(bytes));
    return 0;
}
