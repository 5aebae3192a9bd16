// Text from servers: release notes, description pages and news items, read
// as ServerText reads them. The input's first byte chooses the kind of text
// (its two low bits: notes, a page, a news item's text or its title) and, with
// its third bit, limits small enough for the input to pass; the rest is the
// text. Whatever the text, Qt's own reader must build from what is kept of
// it no table, no frame, no picture but a page's within its limit, no list
// inside a list, and nothing past the limits, and what is kept must be
// within a few times the size of what was read (ServerTextShape).
#include "online/ServerText.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/online/ServerTextShape.h"

VOLTRIM_FUZZ_APPLICATION(Fuzz::AppKind::Gui)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::Input input(data, size);
    const quint8 choice = input.byte();
    const QByteArray text = input.rest();
    const ServerText::Limits kinds[]
        = { ServerText::Notes, ServerText::Page, ServerText::NewsText, ServerText::NewsTitle };
    ServerText::Limits limits = kinds[choice & 3];
    if (choice & 4)
        limits = { 256, 100, 8, 3, limits.pictures > 0 ? 2 : 0 };
    ServerText::Request request(QString::fromUtf8(text), (choice & 3) != 3, limits);
    if ((choice & 3) == 1) {
        request = ServerText::Request(text, QUrl(QStringLiteral("http://server.test/files/page.html")));
        request.limits = limits;
    }
    const ServerText::Shown shown = ServerText::read(request);
    const QString problem = ServerTextShape(shown.html).problem(limits, request.base);
    if (!problem.isEmpty())
        Fuzz::fail(
            "what is kept of a server's text builds", (problem + QLatin1String(": ") + shown.html).toUtf8());
    // A plain text is cut in characters, the others in bytes.
    const qint64 read = request.html ? qMin(text.size(), limits.inputBytes)
                                     : request.text.left(limits.inputBytes).toUtf8().size();
    const QString outgrown = ServerTextShape::sizeProblem(shown.html, read);
    if (!outgrown.isEmpty())
        Fuzz::fail("what is kept of a server's text is within a few times its size",
            (outgrown + QLatin1String(": ") + shown.html).toUtf8());
    return 0;
}
