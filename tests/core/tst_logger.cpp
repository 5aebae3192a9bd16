/*
 * Checks what a logger leaves in its file by writing through it, destroying it and reading the
 * file back. Logger::log is static and finds its target through the global appLogger, so the tests
 * point that at a local logger and clear it again before the logger goes. The last test instead
 * destroys the logger while another thread is still logging, and expects the destructor to clear
 * the pointer.
 */
#include "core/Logger.h"

#include <QAtomicInt>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <memory>

class TestLogger : public QObject
{
    Q_OBJECT

private:
    static QStringList readLines(const QString& path)
    {
        QFile f(path);
        // A file that can't be opened gives an empty list. Callers use value(), which returns an
        // empty string past the end, so a short or absent file fails a comparison instead of
        // indexing out of range.
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    }
    // Matches a fixed 21 characters: 10 for the date, 3 for the separator and 8 for the time.
    // There is no end anchor, so it accepts a whole line that starts with a stamp.
    const QRegularExpression stamp { QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4} \\| \\d\\d:\\d\\d:\\d\\d") };

private slots:
    void bannerIsAppendedAfterOldContent()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Application.log"));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("old line\n");
        }
        {
            // The inner scope ends the logger before the file is read, because the closing line is
            // written only by its destructor.
            Logger logger(path);
            QVERIFY(!logger.hasError());
        }
        const QStringList lines = readLines(path);
        QCOMPARE(lines.value(0), QStringLiteral("old line"));
        QCOMPARE(lines.value(1), QString(80, QLatin1Char('#')));
        const QString middle = lines.value(2);
        QCOMPARE(middle.size(), 80);
        QVERIFY(middle.startsWith(QStringLiteral("# ")));
        QVERIFY(middle.endsWith(QLatin1Char('#')));
        QVERIFY(stamp.match(middle.mid(2)).hasMatch());
        // The 80 columns are 2 for "# ", 21 for the stamp, 56 blanks and 1 for the final "#".
        QCOMPARE(middle.mid(2 + 21, 56), QString(56, QLatin1Char(' ')));
        QCOMPARE(lines.value(3), QString(80, QLatin1Char('#')));
        // Closing line written by the destructor, followed by two empty lines.
        QVERIFY(stamp.match(lines.value(4)).hasMatch());
        QVERIFY(lines.value(4).endsWith(QStringLiteral(" ... Application exit")));
        // Three empty strings stand for two empty lines: the split also yields an empty piece
        // after the last line break.
        QCOMPARE(lines.mid(5), QStringList({ QString(), QString(), QString() }));
    }

    void logLineFormat_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("tail");
        QTest::newRow("with category") << "System"
                                       << "Database update to 0.5.4"
                                       << " | System ... Database update to 0.5.4";
        QTest::newRow("without category") << ""
                                          << "Plain"
                                          << " ... Plain";
    }

    void logLineFormat()
    {
        QFETCH(QString, category);
        QFETCH(QString, message);
        QFETCH(QString, tail);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Application.log"));
        {
            Logger logger(path);
            appLogger = &logger;
            Logger::log(category, message);
            appLogger = nullptr;
        }
        const QString line = readLines(path).value(3);
        QVERIFY(stamp.match(line).hasMatch());
        QCOMPARE(line.mid(21), tail);
    }

    void logWithoutOpenLoggerWritesNothing()
    {
        appLogger = nullptr;
        Logger::log(QStringLiteral("System"), QStringLiteral("nobody listens")); // must not crash

        QTemporaryDir dir;
        // The folder does not exist: the open fails and nothing is ever written.
        const QString path = dir.filePath(QStringLiteral("missing/Application.log"));
        Logger logger(path);
        QVERIFY(logger.hasError());
        QVERIFY(!logger.isOpen());
        appLogger = &logger;
        Logger::log(QStringLiteral("System"), QStringLiteral("lost"));
        appLogger = nullptr;
        QVERIFY(!QFile::exists(path));
    }

    // Fault: a thread that wrote a line read the process's logger outside
    // the lock while the window's thread deleted it, and wrote into freed
    // memory (AddressSanitizer's heap-use-after-free).
    void loggerGoesWhileAnotherThreadWrites()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Application.log"));
        for (int round = 0; round < 50; ++round) {
            auto logger = std::make_unique<Logger>(path);
            appLogger = logger.get();
            QAtomicInt started;
            QAtomicInt stop;
            std::unique_ptr<QThread> writer(QThread::create([&] {
                while (!stop.loadAcquire()) {
                    Logger::log(QStringLiteral("System"), QStringLiteral("from the errands"));
                    // Set only after a log call has returned, so once the main thread sees it,
                    // this round has at least one line in the file.
                    started.storeRelease(1);
                }
            }));
            writer->start();
            QTRY_VERIFY(started.loadAcquire());
            logger.reset();
            QCOMPARE(appLogger, nullptr);
            // Stopping the writer only now keeps it calling log during and after the destruction.
            // It must then be waited for, since it holds the round's two atomics by reference.
            stop.storeRelease(1);
            QVERIFY(writer->wait(5000));
        }
        // Every line the writer wrote came before the closing lines.
        const QStringList lines = readLines(path);
        QVERIFY(lines.filter(QStringLiteral("Application exit")).size() == 50);
        QVERIFY(lines.filter(QStringLiteral("from the errands")).size() >= 50);
    }
};

QTEST_GUILESS_MAIN(TestLogger)
#include "tst_logger.moc"
