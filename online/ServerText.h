#pragma once

#include "core/TextClusters.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QVector>

// Text from a server (a catalogue's notes, a news item, a description page)
// made into HTML of the program's own, which is all that a window lays out.
// The server's HTML is read as a browser reads it (libxml2's HTML reader)
// and only a short list is kept of it: paragraphs and line breaks, bold,
// italic and underline, one level of list, links to web addresses, and on a
// description page its pictures, by address alone. Tables become lines of
// text, other pictures their alternative text; styles, sizes, classes and
// every other attribute are left out, and what a page has besides text
// (scripts, style sheets, its head) is not shown. What is kept is capped, and
// a line at its end says what was cut or left out. Whatever the text holds,
// what comes out lays out in a small part of a second.
//
// The reading itself is bounded: it reads at most the limit's bytes and stops
// once the shown text is full; the windows have it read off their own thread
// (ServerTextReader), where a reading that does not end in time is not
// waited for.
class ServerText
{
public:
    // What is shown of one text.
    struct Limits
    {
        // Bytes of the text that are read; the rest is cut.
        int inputBytes;
        // Characters shown.
        int characters;
        // Paragraphs, lines and list items shown.
        int blocks;
        // Items of one list.
        int listItems;
        // Pictures shown by their web address; with none, every picture is
        // its alternative text.
        int pictures;
    };

    // A device's release notes, all versions of them together.
    static constexpr Limits Notes { 64 * 1024, 20000, 500, 100, 0 };
    // A description page of the update server.
    static constexpr Limits Page { 64 * 1024, 20000, 500, 100, 100 };
    // The title and the text of a news item.
    static constexpr Limits NewsTitle { 4 * 1024, 1000, 10, 0, 0 };
    static constexpr Limits NewsText { 32 * 1024, 10000, 100, 50, 0 };

    // Marks kept on one character: more make a cluster that the layout
    // shapes at great cost.
    static constexpr int MaxMarks = TextClusters::MaxMarks;
    // Characters after which a word gets a place where its line may break:
    // a word's layout costs the square of its length.
    static constexpr int MaxWordLength = 1000;
    // Links and formats that a text opens: past them the rest is plain
    // text, since the layout shapes each run of one format on its own.
    static constexpr int MaxFormatChanges = 1000;
    // Elements open at once: past them the rest is not read.
    static constexpr int MaxDepth = 256;
    // Milliseconds that a window waits for a reading.
    static constexpr int DefaultDeadlineMs = 5000;

    struct Request
    {
        Request() = default;
        // A text, HTML or plain text as html says.
        Request(const QString& text, bool html, const Limits& limits, const QUrl& base = QUrl())
            : text(text)
            , html(html)
            , limits(limits)
            , base(base)
        {
        }
        // A description page, in the character set that it names.
        Request(const QByteArray& page, const QUrl& base)
            : page(page)
            , limits(Page)
            , base(base)
        {
        }

        // The text; null for a page.
        QString text;
        QByteArray page;
        bool html = true;
        Limits limits = Notes;
        // The address that relative links and pictures are read against;
        // without one, only absolute ones are kept. Those that lead to the
        // web are written as the text gives them, relative, so that what
        // is kept is no larger for a long base: the window that shows the
        // text reads them against its own address, which must be the base.
        QUrl base;
    };

    // Why a text is shown in part, or not at all.
    enum class Cut
    {
        Bytes,
        Characters,
        Blocks,
        ListItems,
        Pictures,
        Depth,
        Marks,
        Formats,
        Late
    };

    struct Shown
    {
        // The HTML to lay out.
        QString html;
        // The address of the text's first picture, as the text gives it
        // (resolved against the base, when there is one); empty when it has none.
        QString firstPicture;
    };

    // Reads one text on the calling thread.
    static Shown read(const Request& request);
    // What of request is read: the limit's bytes of it, and a character or a
    // byte more when there are more, which tells that it was cut.
    static Request inputOf(const Request& request);


    // The deadline of the readings started from now on.
    static int deadlineMs();
    static void setDeadlineMs(int milliseconds);

    // The line that says why a text is shown in part (limit being the
    // limit passed, or for Late the deadline in milliseconds).
    static QString cutLine(Cut why, int limit);
    // A line of the program's own, as it stands among the texts shown.
    static QString line(const QString& sentence);

private:
    // What a reading keeps: the HTML, and what it cut, whose lines are
    // written where the text is shown.
    struct Kept
    {
        QString html;
        QVector<QPair<Cut, int>> cuts;
        QString firstPicture;
    };
    static Kept keep(const Request& request);
    static Kept keepHtml(const QByteArray& utf8, bool cut, const Request& request);
    static Shown shown(const Kept& kept);
};
