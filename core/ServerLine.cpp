#include "core/ServerLine.h"

#include "core/TextClusters.h"

namespace {

// The controls of the direction of text (embeddings, overrides, isolates
// and marks): one in a name would turn the rest of the program's sentence
// around it, as a line is set among the program's own words.
bool isDirectionControl(char32_t c)
{
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E || c == 0x200F
        || c == 0x061C;
}

} // namespace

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
        else if (TextClusters::isHidden(c) || isDirectionControl(c))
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
