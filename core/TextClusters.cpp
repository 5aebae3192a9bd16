/*
 * Sorts code points into blanks, hidden ones and the rest, and groups the rest into clusters. A
 * caller reads each character with codePoint(), sets blanks and hidden ones apart, and passes what
 * remains to next() in text order, since each answer depends on the character before.
 */
#include "core/TextClusters.h"

namespace {

bool isLeadingJamo(char32_t c)
{
    return (c >= 0x1100 && c < 0x1160) || (c >= 0xA960 && c < 0xA980);
}

// Characters after which the next one belongs to the same cluster.
bool joinsTheNext(char32_t c)
{
    return c == 0x200D || (c >= 0x0600 && c <= 0x0605) || c == 0x06DD || c == 0x070F || c == 0x08E2
        || c == 0x0D4E || c == 0x110BD || c == 0x110CD;
}

// Characters that add to the cluster of the one before.
bool extendsTheLast(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return true;
    default:
        break;
    }
    return QChar::combiningClass(c) != 0 || c == 0x200C || c == 0x200D || (c >= 0x1F3FB && c <= 0x1F3FF)
        || (c >= 0xE0020 && c <= 0xE007F) || (c >= 0x1160 && c < 0x1200) || (c >= 0xD7B0 && c < 0xD800);
}

} // namespace

bool TextClusters::isBlank(char32_t c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == 0x2028 || c == 0x2029;
}

bool TextClusters::isHidden(char32_t c)
{
    // Tab and the line ends lie below 0x20 too, so isBlank() has to be asked first or they would
    // vanish instead of becoming spaces.
    return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0xFFFC || c == 0xFFFE || c == 0xFFFF
        || (c >= 0xD800 && c < 0xE000);
}

TextClusters::Step TextClusters::next(char32_t c)
{
    // Uses what the previous character left behind, so it must come before the two flags are set
    // anew for this one.
    const bool extending = afterJoiner || extendsTheLast(c) || (leadingJamo && isLeadingJamo(c));
    afterJoiner = joinsTheNext(c);
    leadingJamo = isLeadingJamo(c);
    if (!extending) {
        marks = 0;
        return Starts;
    }
    // The count stays at the limit: the 31st mark and those after it are refused until a character
    // starts a new cluster.
    if (marks >= MaxMarks)
        return TooManyMarks;
    ++marks;
    return Extends;
}

void TextClusters::blank()
{
    afterJoiner = false;
    leadingJamo = false;
}

char32_t TextClusters::codePoint(const QString& text, int& at)
{
    // For a surrogate pair, at ends on the low half, so the caller's own increment reaches the
    // next character. A lone surrogate comes back as it is, and isHidden() catches it.
    char32_t c = text.at(at).unicode();
    if (QChar::isHighSurrogate(c) && at + 1 < text.size() && text.at(at + 1).isLowSurrogate())
        c = QChar::surrogateToUcs4(char16_t(c), text.at(++at).unicode());
    return c;
}
