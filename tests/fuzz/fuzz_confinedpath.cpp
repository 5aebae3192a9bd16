// The confinement of paths that outside sources name (catalogue entries and
// the entries of backup archives) below a root folder. The input is an
// archive entry's name as stored, read both as UTF-8 and as IBM 437 (the
// two encodings of zip names). A path that is accepted must lie below the
// root once resolved, and nothing else may be accepted.
#include "core/ConfinedPath.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QDir>
#include <QTextCodec>

namespace {

const QString root = QStringLiteral("/media/transmitter");

void check(const QString& name)
{
    const QString joined = ConfinedPath::join(root, name);
    if (joined.isEmpty() != !ConfinedPath::isConfined(name))
        Fuzz::fail("join and isConfined disagree", name.toUtf8());
    if (joined.isEmpty())
        return;
    const QString resolved = QDir::cleanPath(joined);
    if (!resolved.startsWith(root + QLatin1Char('/')) || resolved.size() <= root.size() + 1)
        Fuzz::fail("an accepted path leaves its root", name.toUtf8() + " -> " + resolved.toUtf8());
    if (name.contains(QLatin1Char('\\')) || name.contains(QChar(0)) || name.startsWith(QLatin1Char('/')))
        Fuzz::fail(
            "an accepted path holds what another system reads as a separator or an end", name.toUtf8());
    // Whatever the name, what is joined is that very name below the root.
    if (joined != root + QLatin1Char('/') + name)
        Fuzz::fail("join changed the name", name.toUtf8() + " -> " + joined.toUtf8());
}

} // namespace

VOLTRIM_FUZZ_APPLICATION(Fuzz::AppKind::Core)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    static QTextCodec* ibm437 = QTextCodec::codecForName("IBM 437");
    check(QString::fromUtf8(bytes));
    check(ibm437->toUnicode(bytes));
    return 0;
}
