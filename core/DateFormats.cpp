/*
 * Adapts the locale's short formats, turning for example "dd.MM.yy" into "dd.MM.yyyy".
 */
#include "core/DateFormats.h"

#include <QLocale>

namespace {

QString widenYear(QString format)
{
    // In a format that already has "yyyy" the replacement would match twice and give eight
    // letters.
    if (format.count(QLatin1Char('y')) == 2)
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

} // namespace

QString longYearDateFormat(const QLocale& locale)
{
    return widenYear(locale.dateFormat(QLocale::ShortFormat));
}

QString longYearDateTimeFormat(const QLocale& locale)
{
    return widenYear(locale.dateTimeFormat(QLocale::ShortFormat));
}
