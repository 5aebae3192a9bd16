#include "framework/MessageBox.h"
#include "framework/UserPrompt.h"
#include "tests/framework/HostileLines.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QtTest>

// The prompts as a person meets them, with no handler installed: real
// message boxes under the test's platform.
class TestUserPrompt : public QObject
{
    Q_OBJECT

    // Asks with a prompt of the kind, as the windows do.
    static void ask(int kind, const QString& title, const BoxText& text)
    {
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
        case UserPrompt::TextInput: {
            QString answer;
            UserPrompt::getText(nullptr, title, text.plainText(), QString(), answer);
            break;
        }
        default: {
            MessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok);
            UserPrompt::exec(box);
        }
        }
    }
    static void addKindColumn() { QTest::addColumn<int>("kind"); }
    static const QVector<QPair<const char*, int>>& kinds()
    {
        static const QVector<QPair<const char*, int>> all { { "information", UserPrompt::Information },
            { "warning", UserPrompt::Warning }, { "critical", UserPrompt::Critical },
            { "question", UserPrompt::Question }, { "critical with an action", UserPrompt::CriticalChoice },
            { "built by the caller", UserPrompt::MessageBox } };
        return all;
    }
    static QLabel* textLabel(const QMessageBox& box)
    {
        return box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    }

private slots:
    void boxesKeepTheirTitle_data()
    {
        addKindColumn();
        QTest::addColumn<QString>("title");
        // The restore page's box was narrower than its title, which the title bar cut.
        for (const auto& kind : kinds())
            QTest::newRow(kind.first) << kind.second << QStringLiteral("No backup selected");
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
        ask(kind, title, text);
        QCOMPARE(shownTitle, title);
        const QFontMetrics metrics(QApplication::font("QMdiSubWindowTitleBar"));
        // An icon and three buttons of a title bar take well over 100 pixels.
        QVERIFY2(width >= metrics.horizontalAdvance(title) + 120,
            qPrintable(QStringLiteral("%1 px for a title of %2 px")
                           .arg(width)
                           .arg(metrics.horizontalAdvance(title))));
    }

    // A box made as the program makes it shows a QString as written, however
    // much it looks like markup, also after its text changes.
    void newBoxIsPlain()
    {
        const QString markup = QStringLiteral("<b>Gauges</b> &amp; <i>more</i>");
        MessageBox box(QMessageBox::Information, QStringLiteral("Info"), markup, QMessageBox::Ok);
        QCOMPARE(box.textFormat(), Qt::PlainText);
        QCOMPARE(textLabel(box)->textFormat(), Qt::PlainText);
        QCOMPARE(box.text(), markup);
        QVERIFY(!box.boxText().isRich());
        box.setText(RichText(QStringLiteral("<b>%1</b>")).arg(markup));
        QCOMPARE(box.textFormat(), Qt::RichText);
        box.setText(markup);
        QCOMPARE(textLabel(box)->textFormat(), Qt::PlainText);
        QCOMPARE(textLabel(box)->text(), markup);
    }

    // The program's own markup stays rich: a bold headline and a list, with
    // every text put into it shown as written and a nested RichText kept.
    void ownMarkupStaysRich()
    {
        const QString name = QStringLiteral("<img src=\"x.png\"> & \"Gauges\"");
        const RichText text
            = RichText(QStringLiteral("<b>Unable to save:</b><ul><li>%1</li><li>%2</li></ul>"))
                  .arg(name, RichText(QStringLiteral("<i>%1</i>")).arg(name));
        QCOMPARE(text.toString(),
            QStringLiteral("<b>Unable to save:</b><ul><li>&lt;img src=&quot;x.png&quot;&gt; &amp; "
                           "&quot;Gauges&quot;</li><li><i>&lt;img src=&quot;x.png&quot;&gt; &amp; "
                           "&quot;Gauges&quot;</i></li></ul>"));
        QCOMPARE(
            RichText::join({ QStringLiteral("a<b"), QStringLiteral("c") }, RichText(QStringLiteral("<br>")))
                .toString(),
            QStringLiteral("a&lt;b<br>c"));
        QCOMPARE(
            RichText::fromPlainLines(QStringLiteral("<x>\ny")).toString(), QStringLiteral("&lt;x&gt;<br>y"));

        MessageBox box(QMessageBox::Critical, QStringLiteral("Error"), text, QMessageBox::Ok);
        QCOMPARE(box.textFormat(), Qt::RichText);
        QCOMPARE(textLabel(box)->textFormat(), Qt::RichText);
        QTextDocument shown;
        shown.setHtml(textLabel(box)->text());
        QCOMPARE(shown.blockCount(), 3);
        QCOMPARE(shown.firstBlock().text(), QStringLiteral("Unable to save:"));
        QVERIFY(shown.firstBlock().begin().fragment().charFormat().fontWeight() > QFont::Normal);
        for (QTextBlock item = shown.firstBlock().next(); item.isValid(); item = item.next()) {
            QVERIFY(item.textList());
            QCOMPARE(item.text(), name);
        }
    }

    // A test's handler hears the text as given and whether it is markup.
    void handlerHearsTheFormat_data()
    {
        addKindColumn();
        QTest::addColumn<bool>("rich");
        for (const auto& kind : kinds()) {
            QTest::addRow("%s, plain", kind.first) << kind.second << false;
            QTest::addRow("%s, rich", kind.first) << kind.second << true;
        }
    }
    void handlerHearsTheFormat()
    {
        QFETCH(int, kind);
        QFETCH(bool, rich);
        const QString name = QStringLiteral("<b>x</b>");
        QList<UserPrompt::Request> heard;
        UserPrompt::setHandler([&](const UserPrompt::Request& request) {
            heard.append(request);
            return UserPrompt::Reply();
        });
        ask(kind, QStringLiteral("Title"),
            rich ? BoxText(RichText(QStringLiteral("<i>%1</i>")).arg(name)) : name);
        UserPrompt::setHandler({});
        QCOMPARE(heard.size(), 1);
        QCOMPARE(heard.first().rich, rich);
        QCOMPARE(heard.first().text, rich ? QStringLiteral("<i>&lt;b&gt;x&lt;/b&gt;</i>") : name);
    }

    // Fault: every box guessed from its text whether it was markup: a name
    // from a server that looked like a picture read the file it named and made
    // the box 30,073 x 60,082 px. The real boxes of each kind, with no handler.
    void realBoxesShowTextAsWritten_data()
    {
        addKindColumn();
        for (const auto& kind : kinds())
            QTest::newRow(kind.first) << kind.second;
        // Not a box, but its label guessed the format as a box did.
        QTest::newRow("text prompt") << int(UserPrompt::TextInput);
    }
    void realBoxesShowTextAsWritten()
    {
        QFETCH(int, kind);
        QTemporaryDir home;
        const QString watched = home.filePath(QStringLiteral("secret.png"));
        QFile secret(watched);
        QVERIFY(secret.open(QIODevice::WriteOnly));
        QVERIFY(secret.write("\x89PNG\r\n\x1a\n") == 8);
        secret.close();
        hostile::OpenWatch opened(watched);
        QVERIFY(opened.isWatching());
        const QString text = hostile::lines(watched).first().text;

        Qt::TextFormat format = Qt::AutoText;
        QString shownText;
        QStringList past;
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!box)
                return;
            auto* messageBox = qobject_cast<QMessageBox*>(box);
            const QLabel* label = messageBox ? textLabel(*messageBox) : box->findChild<QLabel*>();
            format = label->textFormat();
            shownText = label->text();
            past = hostile::pastTheScreen();
            box->done(0);
        });
        ask(kind, QStringLiteral("Error"), text);
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(shownText, text);
        QVERIFY2(!opened.opened(), "a box read the file its text names");
        QVERIFY2(past.isEmpty(), qPrintable(past.join(QLatin1String(", "))));
    }
};

QTEST_MAIN(TestUserPrompt)
#include "tst_userprompt.moc"
