#pragma once

#include <QMetaType>
#include <QString>

// A short plain text from a server (a name, a version, an author, a file's
// description or destination, an error's reason phrase), cut where it is
// read: one line of at most a few hundred characters, each blank a space, no
// character that shows nothing and no control of the text's direction, at
// most TextClusters::MaxMarks marks on a character, and "…" where there was
// more. A window lays it out in no time, whatever the server sent.
//
// It is plain text, never markup: show text() where a widget shows plain
// text (or through labelText), and html() inside HTML that the program
// writes. What a window shows of a server comes as this or as HTML the
// program wrote (ServerText), never as a bare string.
class ServerLine
{
public:
    // Characters of a line in a list, a message or a label.
    static constexpr int Characters = 200;
    // Characters of a text that a line of characters reads at the most:
    // enough for them, however many of them show nothing. A reader may leave
    // the rest of a longer text unread.
    static constexpr int mostRead(int characters) { return characters * 8 + 64; }
    // Characters of an unbroken word after which the line may break, which
    // shows nothing: a label or a box is then never wider than such a word.
    static constexpr int MaxWordLength = 40;

    ServerLine() = default;
    explicit ServerLine(const QString& fromServer, int characters = Characters);

    const QString& text() const { return shown; }
    // The line escaped for HTML of the program's own.
    QString html() const { return shown.toHtmlEscaped(); }
    bool isEmpty() const { return shown.isEmpty(); }

    bool operator==(const ServerLine& other) const { return shown == other.shown; }
    bool operator!=(const ServerLine& other) const { return shown != other.shown; }

private:
    QString shown;
};

Q_DECLARE_METATYPE(ServerLine)
