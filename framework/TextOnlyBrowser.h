#pragma once

#include "online/ServerText.h"

#include <QTextBrowser>

// Shows HTML that came from outside (a catalogue's notes, a news feed, what a
// device answered) as its text alone: nothing that the text names is loaded,
// neither a picture nor a style sheet nor a page, whether it lies on the
// network, on the disk or in a data: address, so that no local file is read
// and no picture reaches a decoder of this process. What the program itself
// put into the document (QTextDocument::addResource) and its own built-in
// resources named by a "qrc:" address are shown; a ":/" name, like any other,
// gets the placeholder. Links are not followed.
class TextOnlyBrowser : public QTextBrowser
{
    Q_OBJECT

public:
    explicit TextOnlyBrowser(QWidget* parent = nullptr);

    // Shows what is kept of a server's text (ServerText), once the program's
    // reader (ServerTextReader) has read it off the window's thread; until
    // then the browser is empty. A text asked for before is then no longer
    // wanted, and anything shown in the browser meanwhile stays: the reading
    // is dropped.
    void showServerText(const QString& html, const ServerText::Limits& limits = ServerText::Notes);

    // placeholder(type) for every other name.
    QVariant loadResource(int type, const QUrl& name) override;

    // What stands for a resource that is not loaded: a transparent pixel for
    // a picture, an empty page for anything else. Given nothing, the document
    // would read a local file or a data: address itself, and the pictures'
    // drawing would load a picture's name as a local file.
    static QVariant placeholder(int type);

private:
    // Counts the changes of the text, so that a reading knows whether it is still wanted.
    int changes = 0;
};
