/*
 * Makes outside text display literally, escaping it where Qt would otherwise interpret it.
 */
#include "framework/PlainText.h"

#include <QTextDocument>

QString menuText(const QString& text)
{
    return QString(text).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QString labelText(const QString& text)
{
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal) : text;
}
