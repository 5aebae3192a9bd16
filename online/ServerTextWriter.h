#pragma once

#include "core/TextClusters.h"
#include "online/ServerText.h"

#include <QPair>
#include <QString>
#include <QUrl>
#include <QVector>

// Writes what ServerText keeps of a server's text as the program's own HTML,
// as the reader tells it what the text holds: text, line breaks, the ends of
// blocks, formats, links, lists and pictures. It keeps to the limits and
// notes what it cut or left out: past the characters or the blocks it is
// full, and the reader stops. What it writes never nests
// deeper than a list item holding a link and three formats, and has no
// attribute but a link's target and a kept picture's address.
class ServerTextWriter
{
public:
    enum Format
    {
        Bold,
        Italic,
        Underline
    };

    using Cut = ServerText::Cut;

    // Without markup, what is written is plain text on one line, and the
    // limits of blocks, lists and pictures do not apply.
    explicit ServerTextWriter(const ServerText::Limits& limits, bool markup = true);

    // Text whose blanks, line ends included, count as one space, as in HTML;
    // in preformatted text a line end is a line break.
    void text(const QString& text, bool preformatted = false);
    void lineBreak();
    // Where a paragraph, a heading, a table's cell or the like begins or ends.
    void endBlock();
    void beginFormat(Format format);
    void endFormat(Format format);
    // A link to target, a web address; an empty one gives no link.
    void beginLink(const QUrl& target);
    void endLink();
    // Lists inside a list add their items to it.
    void beginList(bool ordered);
    void endList();
    void beginItem();
    // A picture at address (a web address; empty for none), or its alternative text.
    void picture(const QUrl& address, const QString& alternative);

    void cut(Cut why, int limit);
    // Nothing more is shown: the reader may stop.
    bool isFull() const { return full; }

    // The HTML written, every element closed.
    QString finish();
    // What was cut, each kind once, with its limit, in the order met.
    const QVector<QPair<Cut, int>>& cuts() const { return cutsMet; }

private:
    void write(char32_t character);
    // The blank that waits, when the line has words before it.
    void writeSpace();
    // Opens the block or the list item that what follows goes into; false
    // when nothing more is shown there.
    bool openBlock();
    // Closes the link and the formats open that are no longer wanted, and
    // with open, opens those wanted.
    void syncFormats(bool open);
    void closeFormats();
    void closeBlock();
    void closeList();
    bool countBlock();

    const ServerText::Limits limits;
    const bool markup;
    QString html;
    QVector<QPair<Cut, int>> cutsMet;
    bool full = false;

    int characters = 0;
    int blocks = 0;
    int pictures = 0;
    // The cluster of the character written last, and characters since the
    // last place where a line may break.
    TextClusters clusters;
    int wordLength = 0;
    // A blank waits for the next character on the line.
    bool space = false;

    int formats[3] = { 0, 0, 0 };
    bool formatsOpen[3] = { false, false, false };
    QList<QUrl> links;
    QUrl linkOpen;
    bool linkIsOpen = false;

    // What is open in the HTML written.
    bool blockOpen = false;
    bool lineHasContent = false;
    int lists = 0;
    bool ordered = false;
    bool listOpen = false;
    bool itemOpen = false;
    // A block of the item has ended: what follows in it goes on a line of its own.
    bool breakWanted = false;
    int items = 0;
    bool skippingItems = false;
};
