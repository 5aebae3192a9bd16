/*
 * Checks that the date formats derived from a locale show a four-digit year while the order,
 * separators and clock style stay those of the locale.
 */
#include "core/DateFormats.h"

#include <QLocale>
#include <QtTest>

class TestDateFormats : public QObject
{
    Q_OBJECT

private slots:
    void formats_data();
    void formats();
};

void TestDateFormats::formats_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("dateTime");

    QTest::newRow("two-digit year widened") << "cs_CZ"
                                            << "dd.MM.yyyy"
                                            << "dd.MM.yyyy H:mm";
    QTest::newRow("month first") << "en_US"
                                 << "M/d/yyyy"
                                 << "M/d/yyyy h:mm AP";
    QTest::newRow("four-digit year kept") << "en_GB"
                                          << "dd/MM/yyyy"
                                          << "dd/MM/yyyy HH:mm";
}

void TestDateFormats::formats()
{
    QFETCH(QString, locale);
    QFETCH(QString, date);
    QFETCH(QString, dateTime);

    const QLocale chosen(locale);
    QCOMPARE(longYearDateFormat(chosen), date);
    QCOMPARE(longYearDateTimeFormat(chosen), dateTime);
    // Counts the year in a formatted date: a two-digit year gives 0 matches, and widening a year
    // that already has four digits to "yyyyyyyy" would print 20192019 and give 2. Only one full
    // year passes.
    QCOMPARE(QDate(2019, 12, 31).toString(longYearDateFormat(chosen)).count(QStringLiteral("2019")), 1);
}

QTEST_GUILESS_MAIN(TestDateFormats)
#include "tst_dateformats.moc"
