#pragma once

#include <QString>
#include <QStringList>

#include <type_traits>

// Markup the program wrote itself, for a box that lays it out as rich text.
// Every text put into it through arg() is escaped, so that a name from a
// file, a device or a server shows as written; another RichText goes in as
// markup.
class RichText
{
public:
    explicit RichText(const QString& markup)
        : markup(markup)
    {
    }

    // Fills %1, %2, ... at once, as QString::arg does.
    template<typename... Args> RichText arg(const Args&... args) const
    {
        return RichText(markup.arg(inserted(args)...));
    }

    // Plain text shown as written, each of its line ends a line break.
    static RichText fromPlainLines(const QString& text)
    {
        return RichText(text.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>")));
    }

    // Plain texts shown as written, with markup between them.
    static RichText join(const QStringList& texts, const RichText& separator)
    {
        QStringList escaped;
        for (const QString& text : texts)
            escaped.append(text.toHtmlEscaped());
        return RichText(escaped.join(separator.markup));
    }

    RichText operator+(const RichText& other) const { return RichText(markup + other.markup); }
    RichText& operator+=(const RichText& other)
    {
        markup += other.markup;
        return *this;
    }

    bool isEmpty() const { return markup.isEmpty(); }
    const QString& toString() const { return markup; }

private:
    static QString inserted(const QString& text) { return text.toHtmlEscaped(); }
    static const QString& inserted(const RichText& text) { return text.markup; }
    template<typename Number, typename = std::enable_if_t<std::is_arithmetic<Number>::value>>
    static QString inserted(Number number)
    {
        return QString::number(number);
    }

    QString markup;
};
