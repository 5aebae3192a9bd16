/*
 * Takes the language from Qt's default locale, so "cs_CZ" gives "cz" and "de_DE" gives "de".
 */
#include "core/LanguageCode.h"

#include <QLocale>

QString currentLanguageCode()
{
    const QString code = QLocale().name().left(2);
    return code == QLatin1String("cs") ? QStringLiteral("cz") : code;
}
