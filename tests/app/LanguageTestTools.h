#pragma once

// Helpers of the tests that show the program in each language it ships:
// start-up's choice of language, and the way back to English.

#include "app/StartUp.h"

#include <QApplication>
#include <QLocale>
#include <QTranslator>
#include <QtTest>

// The "code" column of a test's data, one row a language; empty: English.
inline void addLanguageRows()
{
    QTest::addColumn<QString>("code");
    QTest::newRow("English") << QString();
    QTest::newRow("Czech") << "cs";
    QTest::newRow("German") << "de";
    QTest::newRow("French") << "fr";
    QTest::newRow("Italian") << "it";
}

// The language as start-up sets it for "-l<code>"; English, the program's
// own, needs nothing.
inline void speak(const QString& code)
{
    if (!code.isEmpty())
        setupLanguage(*qApp, { QStringLiteral("voltrim"), QStringLiteral("-l") + code });
}

// Back to English: the translations installed go, and C's numbers and dates
// are the default again.
inline void forgetLanguage()
{
    for (QTranslator* translator : qApp->findChildren<QTranslator*>(QString(), Qt::FindDirectChildrenOnly)) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    QLocale::setDefault(QLocale::c());
}
