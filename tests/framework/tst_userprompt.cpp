#include "framework/UserPrompt.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

// The prompts as a person meets them, with no handler installed: real
// message boxes under the test's platform.
class TestUserPrompt : public QObject
{
    Q_OBJECT

private slots:
    void boxesKeepTheirTitle_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        // The restore page's box was narrower than its title, which the title bar cut.
        const QString unselected = QStringLiteral("No backup selected");
        QTest::newRow("information") << int(UserPrompt::Information) << unselected;
        QTest::newRow("warning") << int(UserPrompt::Warning) << unselected;
        QTest::newRow("critical") << int(UserPrompt::Critical) << unselected;
        QTest::newRow("question") << int(UserPrompt::Question) << unselected;
        QTest::newRow("critical with an action") << int(UserPrompt::CriticalChoice) << unselected;
        QTest::newRow("built by the caller") << int(UserPrompt::MessageBox) << unselected;
        QTest::newRow("long title") << int(UserPrompt::Information)
                                    << QStringLiteral("Keine Sicherung wurde ausgewählt, bitte wählen");
    }

    // Wide enough for the title and what a title bar puts beside it.
    void boxesKeepTheirTitle()
    {
        QFETCH(int, kind);
        QFETCH(QString, title);
        const QString text = QStringLiteral("Please select backup.");
        int width = 0;
        QString shownTitle;
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            width = box->width();
            shownTitle = box->windowTitle();
            box->done(0);
        });
        switch (kind) {
        case UserPrompt::Information:
            UserPrompt::information(nullptr, title, text);
            break;
        case UserPrompt::Warning:
            UserPrompt::warning(nullptr, title, text);
            break;
        case UserPrompt::Critical:
            UserPrompt::critical(nullptr, title, text);
            break;
        case UserPrompt::Question:
            UserPrompt::question(nullptr, title, text);
            break;
        case UserPrompt::CriticalChoice:
            UserPrompt::criticalChoice(nullptr, title, text, QStringLiteral("Retry"));
            break;
        default: {
            QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok);
            UserPrompt::exec(box);
        }
        }
        QCOMPARE(shownTitle, title);
        const QFontMetrics metrics(QApplication::font("QMdiSubWindowTitleBar"));
        // An icon and three buttons of a title bar take well over 100 pixels.
        QVERIFY2(width >= metrics.horizontalAdvance(title) + 120,
            qPrintable(QStringLiteral("%1 px for a title of %2 px")
                           .arg(width)
                           .arg(metrics.horizontalAdvance(title))));
    }
};

QTEST_MAIN(TestUserPrompt)
#include "tst_userprompt.moc"
