#pragma once

#include <QString>

// Follows a text character by character as a layout groups it: which
// characters show nothing, which are blanks, and which add to the cluster of
// the character before them (marks, joiners, modifiers, the vowels and
// finals of a Hangul syllable). A cluster of many marks is shaped at great
// cost, so the follower says when one has more than Unicode's stream-safe
// text format allows.
class TextClusters
{
public:
    // Marks kept on one character, as the stream-safe format counts them.
    static constexpr int MaxMarks = 30;

    enum Step
    {
        Starts, // a character that begins a cluster
        Extends, // a mark or the like, within MaxMarks
        TooManyMarks // one more mark than MaxMarks: leave it out
    };

    // HTML's blanks, which a reader takes for one space, and the separators
    // that would end a block of the layout's own.
    static bool isBlank(char32_t c);
    // Characters that stand for nothing shown, or that the layout reads as
    // its own (U+FFFC marks where it puts a picture).
    static bool isHidden(char32_t c);

    // The next character shown, neither blank nor hidden.
    Step next(char32_t c);
    // A blank came: the next character begins a cluster.
    void blank();

    // The character at at, with its low surrogate; at moves past it.
    static char32_t codePoint(const QString& text, int& at);

private:
    int marks = 0;
    bool afterJoiner = false;
    bool leadingJamo = false;
};
