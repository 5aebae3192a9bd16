#include "framework/QuickSceneRelease.h"

#include <QLocale>
#include <QQuickItem>
#include <QQuickWidget>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest>

// The numbers of a configuration page in the language the program is
// given, in a process of their own: the language is the program's for a
// whole run.
class TestMorlinkNumbers : public QObject
{
    Q_OBJECT

private slots:
    void inTheChosenLanguage();
};

// Fault: a read-only number was written with a point whatever language the
// program was given, beside spin boxes that write it as that language does.
// A number is written, and one typed is read, as the language the program
// speaks writes numbers.
void TestMorlinkNumbers::inTheChosenLanguage()
{
    // The tests' system writes numbers as C does; the program is given German.
    QCOMPARE(QLocale::system().decimalPoint(), QLatin1Char('.'));
    QLocale::setDefault(QLocale(QLocale::German));
    Q_INIT_RESOURCE(devicewindows);
    QQuickWidget view;
    // Qt's software scene keeps the images of its controls past a view
    // that is simply deleted.
    const auto release = qScopeGuard([&view] { releaseQuickScene(&view); });
    view.setResizeMode(QQuickWidget::SizeRootObjectToView);
    view.resize(300, 40);
    view.setSource(QUrl(QStringLiteral("qrc:///Qml/Qml/MorInt.qml")));
    QObject* number = view.rootObject();
    QVERIFY2(number, qPrintable(view.errors().value(0).toString()));
    number->setProperty("pDecimals", 2);
    number->setProperty("pMax", 500);
    number->setProperty("pValue", 150);
    number->setProperty("pText", QStringLiteral(" m/s"));
    QVERIFY(QMetaObject::invokeMethod(number, "show"));
    auto* spin = number->findChild<QQuickItem*>(QStringLiteral("spinBox"));
    QVERIFY(spin);
    QCOMPARE(spin->property("__text").toString(), QStringLiteral("1,50 m/s"));

    QSignalSpy written(number, SIGNAL(updateParam(int, int)));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&view));
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, spin->mapToScene(QPointF(10, 10)).toPoint());
    QTRY_VERIFY_WITH_TIMEOUT(spin->hasActiveFocus(), 20000);
    QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&view, QStringLiteral("1,6"));
    QTest::keyClick(&view, Qt::Key_Return);
    QCOMPARE(number->property("pValue").toInt(), 160);
    QVERIFY(!written.isEmpty());
    QCOMPARE(written.last().at(1).toInt(), 160);
    QCOMPARE(spin->property("__text").toString(), QStringLiteral("1,60 m/s"));

    // Shown only.
    number->setProperty("pValue", -15);
    number->setProperty("pReadOnly", true);
    number->setProperty("pText", QStringLiteral("V"));
    auto* shown = number->findChild<QQuickItem*>(QStringLiteral("shown"));
    QVERIFY(shown);
    QCOMPARE(shown->property("text").toString(), QStringLiteral("-0,15 V"));
}

QTEST_MAIN(TestMorlinkNumbers)
#include "tst_morlinknumbers.moc"
