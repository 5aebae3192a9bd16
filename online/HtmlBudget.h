#pragma once

#include <QString>

// What HTML from a server may cost the window that lays it out. Qt lays rich
// text out on the window's thread, recursively, and some shapes cost far more
// than their size: each level of nested tables about doubles the work, a
// deep enough nesting overflows the stack, and a word without a place to
// break costs the square of its length. Text within this budget lays out in
// a small part of a second; text past it is never handed to the layout.
class HtmlBudget
{
public:
    // Characters of one text.
    static constexpr int MaxCharacters = 100000;
    // Elements open at once, and tables among them.
    static constexpr int MaxDepth = 64;
    static constexpr int MaxTableDepth = 4;
    // Characters between two places where a line may break.
    static constexpr int MaxWordLength = 1000;

    // The HTML to lay out for html: html itself when it is within the budget;
    // when only its nesting is past it, its text as plain text, after a line
    // that says so; otherwise a line that says why it is not shown.
    // maxCharacters bounds a text that is one of several shown together.
    static QString shown(const QString& html, int maxCharacters = MaxCharacters);

private:
    // Why html cannot be laid out as HTML; empty when it can. text gets the
    // text of html, its tags left out and its entities read.
    static QString nestingProblem(const QString& html, QString* text);
    // The longest stretch of text where no line may break, blanks after it left out.
    static int longestWord(const QString& text);
    static QString line(const QString& sentence);
};
