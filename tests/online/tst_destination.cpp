/*
 * Feeds paths to Destination and checks the one fault it reports for each, the reason text that
 * goes with it, and the forms it offers for display. A table supplies path, expected fault and
 * expected wording, and a single checking method runs once for each row. Many rows sit in pairs on
 * either side of a limit, and some paths break several rules at once, so the table also fixes
 * which fault wins. A separate test covers file name, folder and shown text, including a very long
 * refused path.
 */
#include "online/Destination.h"

#include <QtTest>

// Where a catalogue puts a file, read as the transmitter's FAT disk and the
// Linux disk that stands in for it would hold it.
class TestDestination : public QObject
{
    Q_OBJECT

private slots:
    void faults_data();
    void faults();
    void partsAndShownForm();
};

// Qt Test calls this before faults() because of the _data suffix. The fault travels as an int, a
// type QFETCH can read without a metatype declaration. Rows that fit expect an empty reason.
void TestDestination::faults_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("reason");

    const QString han(120, QChar(0x5B57)); // 字: 120 characters, 360 bytes of UTF-8
    const QString characters = QStringLiteral(
        "a name in it holds one of the characters < > \" : \\ | ? *, which the disk does not take");
    const QString control
        = QStringLiteral("a name in it holds a control character, a line break or half a character");
    const QString outside
        = QStringLiteral("it leads out of the disk's root, or holds an empty name, \".\" or \"..\"");
    const QString ending = QStringLiteral("a name in it ends in a dot or a space, which the disk drops");

    QTest::newRow("plain") << "Model/new.bin" << int(Destination::Fits) << QString();
    QTest::newRow("one name") << "radio.bin" << int(Destination::Fits) << QString();
    QTest::newRow("spaces, dots and marks inside")
        << QStringLiteral("Model/My glider v1.2/n\u00e9w .bin") << int(Destination::Fits) << QString();
    QTest::newRow("entities, which are no markup")
        << "Model/&lt;i&gt;.bin" << int(Destination::Fits) << QString();
    // Stored as two QChars, a surrogate pair. The pair must pass, while the first half alone is
    // refused in "half a character" below.
    QTest::newRow("a character beyond the first plane")
        << QStringLiteral("Model/\U0001F6E9.bin") << int(Destination::Fits) << QString();
    // Both limits are met exactly: 255 one-byte letters, then 85 characters of 3 bytes each, 85 x
    // 3 = 255.
    QTest::newRow("names of 255 characters and 255 bytes")
        << QString(255, QLatin1Char('a')) + QLatin1Char('/') + QString(85, QChar(0x5B57))
        << int(Destination::Fits) << QString();
    // Five names of 204 characters and four slashes: 5 x 204 + 4 = 1024.
    QTest::newRow("a path of 1024 characters")
        << QVector<QString>(5, QString(204, QLatin1Char('a'))).toList().join(QLatin1Char('/'))
        << int(Destination::Fits) << QString();

    QTest::newRow("empty") << QString() << int(Destination::Missing) << QStringLiteral("it names no file");
    QTest::newRow("absolute") << "/etc/x.bin" << int(Destination::OutOfTheDisk) << outside;
    QTest::newRow("climbing") << "../x.bin" << int(Destination::OutOfTheDisk) << outside;
    QTest::newRow("a dot name") << "Model/./x.bin" << int(Destination::OutOfTheDisk) << outside;
    QTest::newRow("an empty name") << "Model//x.bin" << int(Destination::OutOfTheDisk) << outside;
    QTest::newRow("ends in a slash") << "Model/" << int(Destination::OutOfTheDisk) << outside;
    // The quote, < and colon stand further left than the empty name, yet OutOfTheDisk is expected:
    // this fault takes precedence over a refused character anywhere in the path.
    QTest::newRow("a picture of a file URL, whose // makes an empty name")
        << "Model/<img src=\"file:///tmp/secret.png\">/new.bin" << int(Destination::OutOfTheDisk) << outside;
    QTest::newRow("a backslash, a separator elsewhere")
        << "Model\\x.bin" << int(Destination::OutOfTheDisk) << outside;

    // The backslash is left out although the reason text lists it, since the row above expects
    // OutOfTheDisk for it.
    const char* refused[] = { "<", ">", "\"", ":", "|", "?", "*" };
    for (const char* character : refused) {
        QTest::addRow("%s in a folder's name", character)
            << QStringLiteral("Mo%1del/x.bin").arg(QLatin1String(character))
            << int(Destination::RefusedCharacter) << characters;
    }
    // Without a double slash no name is empty, so the < in the second name decides. The fourth
    // name would also be too long in bytes, but it comes later.
    QTest::newRow("a picture of a file, one slash")
        << "Model/<img width=30000 height=30000 src=\"file:/tmp/secret.png\">" + han + "/new.bin"
        << int(Destination::RefusedCharacter) << characters;

    // NUL counts as OutOfTheDisk, unlike the control characters below. It is added as a QChar
    // because a plain C string would end there.
    QTest::newRow("NUL") << QStringLiteral("Model/x") + QChar(0) + QStringLiteral(".bin")
                         << int(Destination::OutOfTheDisk) << outside;
    QTest::newRow("a tab") << "Model/x\t.bin" << int(Destination::ControlCharacter) << control;
    QTest::newRow("a line feed") << "Model/x\n.bin" << int(Destination::ControlCharacter) << control;
    QTest::newRow("DEL") << "Model/x\x7f.bin" << int(Destination::ControlCharacter) << control;
    QTest::newRow("next line (U+0085)")
        << QStringLiteral("Model/x\u0085.bin") << int(Destination::ControlCharacter) << control;
    // U+2028 is a separator, not a control character by Unicode category, so a test for that
    // category alone would miss it.
    QTest::newRow("line separator") << QStringLiteral("Model/x\u2028.bin")
                                    << int(Destination::ControlCharacter) << control;
    QTest::newRow("half a character") << QStringLiteral("Model/x") + QChar(0xD83D) + QStringLiteral(".bin")
                                      << int(Destination::ControlCharacter) << control;

    // 252 letters and the 4 of ".bin" make 256, one past the limit.
    QTest::newRow("a name of 256 characters")
        << "Model/" + QString(252, QLatin1Char('a')) + ".bin" << int(Destination::LongName)
        << QStringLiteral("a name in it is longer than 255 characters");
    // The stand-in disk refuses it, FAT would not.
    QTest::newRow("a name of 120 characters in 360 bytes")
        << "Model/" + han + "/new.bin" << int(Destination::ManyBytes)
        << QStringLiteral("a name in it is longer than 255 bytes in UTF-8");
    QTest::newRow("a file name of 86 characters in 258 bytes")
        << "Model/" + QString(86, QChar(0x5B57)) << int(Destination::ManyBytes)
        << QStringLiteral("a name in it is longer than 255 bytes in UTF-8");

    QTest::newRow("a trailing dot") << "Model/new." << int(Destination::TrailingDotOrSpace) << ending;
    QTest::newRow("a folder's trailing space")
        << "Model /new.bin" << int(Destination::TrailingDotOrSpace) << ending;
    // 4 x 204 + 3 slashes, one more slash and 205 letters make 1025. Each name stays under 255, so
    // only the total is at fault.
    QTest::newRow("a path of 1025 characters")
        << QVector<QString>(4, QString(204, QLatin1Char('a'))).toList().join(QLatin1Char('/')) + '/'
            + QString(205, QLatin1Char('a'))
        << int(Destination::LongPath) << QStringLiteral("it is longer than 1024 characters");
    // The first fault from the left is told.
    QTest::newRow("a long name before a refused character")
        << QString(300, QLatin1Char('a')) + "/b:c" << int(Destination::LongName)
        << QStringLiteral("a name in it is longer than 255 characters");
}

void TestDestination::faults()
{
    QFETCH(QString, path);
    QFETCH(int, fault);
    QFETCH(QString, reason);
    const Destination destination(path);
    QCOMPARE(int(destination.fault()), fault);
    // fits() must agree with fault() on every row, so the two cannot drift apart.
    QCOMPARE(destination.fits(), fault == Destination::Fits);
    QCOMPARE(destination.reason(), reason);
    // Kept as it came, for the writers' own checks.
    QCOMPARE(destination.path(), path);
}

void TestDestination::partsAndShownForm()
{
    const Destination nested(QStringLiteral("Apps/Weather/icons.png"));
    QCOMPARE(nested.fileName(), QStringLiteral("icons.png"));
    QCOMPARE(nested.folder().path(), QStringLiteral("Apps/Weather"));
    QVERIFY(nested.folder().fits());
    QCOMPARE(nested.shown().text(), QStringLiteral("Apps/Weather/icons.png"));
    // The given root is put in front, joined by a slash.
    QCOMPARE(nested.shown(QStringLiteral("/media/disk")).text(),
        QStringLiteral("/media/disk/Apps/Weather/icons.png"));

    const Destination top(QStringLiteral("radio.bin"));
    QCOMPARE(top.fileName(), QStringLiteral("radio.bin"));
    // A file at the root has a folder with an empty path, not "." or "/".
    QVERIFY(top.folder().path().isEmpty());

    // A refused one is shown as a line too, however long it is.
    const QString huge = QStringLiteral("Model/") + QString(100000, QLatin1Char('a'));
    const Destination long_(huge);
    // The second name is far over 255 characters too, but the length of the whole path is told
    // first.
    QCOMPARE(int(long_.fault()), int(Destination::LongPath));
    QCOMPARE(long_.shown().text(), ServerLine(huge).text());
    // The bound allows Characters, plus one more for each full MaxWordLength in it, plus one. The
    // input of 100006 characters must therefore come out shortened.
    QVERIFY(long_.shown().text().size()
        <= ServerLine::Characters + ServerLine::Characters / ServerLine::MaxWordLength + 1);
    QVERIFY(!long_.shown().text().contains(QLatin1Char('\n')));
}

// Runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestDestination)
#include "tst_destination.moc"
