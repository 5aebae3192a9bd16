#pragma once

#include <QString>

class QLocale;

// The locale's short date format with years shown with four digits: a format
// that holds exactly two 'y' characters has its "yy" widened to "yyyy".
QString longYearDateFormat(const QLocale& locale);

// The same for the locale's short date-and-time format.
QString longYearDateTimeFormat(const QLocale& locale);
