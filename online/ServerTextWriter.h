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
// attribute but a link's target and a kept picture's address. It writes
// no more than a few times what it reads: a link's address once, a format
// once for a run of text in it, and past ServerText::MaxFormatChanges
// formats and links the rest goes on plain.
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
    // A link to target, a web address or one relative to the text's; an
    // empty one gives no link.
    void beginLink(const QUrl& target);
    void endLink();
    // Lists inside a list add their items to it.
    void beginList(bool ordered);
    void endList();
    void beginItem();
    // A picture at address (as a link's target; empty for none), or its alternative text.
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
    // The serial of the link that what is written goes into; -1 for none.
    int linkWanted() const;
    bool formatWanted(Format format) const;
    bool isOpen(Format format) const;
    // Counts one more link or format opened; false, and the rest plain, past the most.
    bool mayOpen();
    void closeFormatsFrom(int depth);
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

    // A link begun, told from the others by its serial.
    struct Link
    {
        QUrl target;
        int serial;
        // Its address has been written: once its element is closed it is
        // not opened again.
        bool written;
    };

    int formats[3] = { 0, 0, 0 };
    QVector<Link> links;
    int linkSerials = 0;
    // The formats open in the HTML written, outermost first, inside the
    // link open (its serial; -1 for none).
    Format formatsOpen[3] = { Bold, Bold, Bold };
    int formatsOpenCount = 0;
    int linkOpen = -1;
    // Links and formats opened, and whether the rest goes on plain.
    int formatChanges = 0;
    bool plain = false;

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
