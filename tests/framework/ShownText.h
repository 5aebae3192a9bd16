#pragma once

// What a person sees of a text: widgets that guess the format (labels, tool
// tips, message boxes) show a text that looks like markup as rich text, and a
// Qt Quick Text lays out a text as markup unless told otherwise.

#include <QQuickItem>
#include <QString>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>

// The text as a label, tool tip or message box shows it.
inline QString shownText(const QString& text)
{
    return Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

// True when a Qt Quick Text item lays its text out as written, character by
// character: as wide as the text in the item's font, and no part of it a link.
inline bool laidOutAsWritten(const QQuickItem* item)
{
    const QString text = item->property("text").toString();
    QTextLayout layout(text, item->property("font").value<QFont>());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e6);
    const qreal written = line.naturalTextWidth();
    layout.endLayout();
    if (qAbs(item->implicitWidth() - written) > 2)
        return false;
    for (qreal x = 1; x < item->implicitWidth(); x += 2) {
        QString link;
        QMetaObject::invokeMethod(const_cast<QQuickItem*>(item), "linkAt", Q_RETURN_ARG(QString, link),
            Q_ARG(qreal, x), Q_ARG(qreal, item->implicitHeight() / 2));
        if (!link.isEmpty())
            return false;
    }
    return true;
}
