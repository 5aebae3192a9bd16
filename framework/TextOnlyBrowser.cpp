#include "framework/TextOnlyBrowser.h"

#include "core/AppConfig.h"
#include "online/ServerTextReader.h"

#include <QImage>

TextOnlyBrowser::TextOnlyBrowser(QWidget* parent)
    : QTextBrowser(parent)
{
    setOpenLinks(false);
    connect(this, &QTextEdit::textChanged, this, [this] { ++changes; });
}

void TextOnlyBrowser::showServerText(const QString& html, const ServerText::Limits& limits)
{
    clear();
    const int shown = ++changes;
    // The browser's newest text is the one it wants: one asked for before is dropped.
    AppConfig::instance().serverText->read(
        this, { { html, true, limits } }, [this, shown](const QVector<ServerText::Shown>& kept) {
            if (shown == changes)
                setHtml(kept.first().html);
        });
}

QVariant TextOnlyBrowser::loadResource(int type, const QUrl& name)
{
    // The program's own pictures, which its messages show beside their text.
    if (name.scheme() == QLatin1String("qrc"))
        return QTextBrowser::loadResource(type, name);
    return placeholder(type);
}

QVariant TextOnlyBrowser::placeholder(int type)
{
    if (type != QTextDocument::ImageResource)
        return QStringLiteral("<html></html>");
    QImage pixel(1, 1, QImage::Format_ARGB32);
    pixel.fill(Qt::transparent);
    return pixel;
}
