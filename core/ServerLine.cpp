#include "core/ServerLine.h"

#include "core/TextClusters.h"

ServerLine::ServerLine(const QString& fromServer, int characters)
{
    const int read = mostRead(characters);
    TextClusters clusters;
    int kept = 0;
    int word = 0;
    int at = 0;
    for (; at < fromServer.size() && at < read; ++at) {
        char32_t c = TextClusters::codePoint(fromServer, at);
        if (TextClusters::isBlank(c))
            c = ' ';
        else if (TextClusters::isHidden(c))
            continue;
        const TextClusters::Step step = clusters.next(c);
        if (step == TextClusters::TooManyMarks)
            continue;
        if (kept == characters)
            break;
        if (c == ' ' || c == '/' || c == '-') {
            // A blank, or a character after which a line may break.
            word = 0;
        } else if (step == TextClusters::Starts) {
            if (word == MaxWordLength) {
                // A zero-width space: a place to break that shows nothing.
                shown += QChar(0x200B);
                word = 0;
            }
            ++word;
        }
        shown += QString::fromUcs4(&c, 1);
        ++kept;
    }
    if (at < fromServer.size())
        shown += QChar(0x2026);
}
