/*
 * Checks the steps from a catalogue entry to a verified file: AppsSource reads a JSON object into
 * a File, Folder places Files in a tree by their destination path, and checkFileHash() compares a
 * file on disk with an expected digest. The parsing, path and digest tests take their rows from
 * data tables, while the other folder tests build their trees by hand. Trees are built from
 * makeFile() and, where their shape matters, flattened by paths(), so that a single list
 * comparison covers names, nesting and order. The test class has no data members, so no test
 * depends on what another left behind.
 */
#include "online/AppsSource.h"
#include "online/File.h"
#include "online/FileHash.h"
#include "online/Folder.h"

#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

namespace {

File makeFile(const QString& destination, qint64 size = 0)
{
    // Only what the tree tests need is set; address, digest and flags keep the values a new File
    // starts with.
    File file;
    file.destination = Destination(destination);
    // The name is what follows the last slash: for "Apps/Foo/main.lua" that slash is at index 8,
    // so mid(9) gives "main.lua". Without a slash lastIndexOf() gives -1, and mid(0) keeps the
    // whole text.
    file.name = destination.mid(destination.lastIndexOf(QLatin1Char('/')) + 1);
    file.size = size;
    return file;
}

// The tree as "path" lines, folders ending in '/', depth first in name order.
QStringList paths(const Folder& folder, const QString& prefix = QString())
{
    QStringList lines;
    for (const FSItem* item : folder.getItems()) {
        if (item->isFolder()) {
            // The cast has no check of its own at run time; it relies on isFolder() being true for
            // Folder objects alone.
            const auto* sub = static_cast<const Folder*>(item);
            lines << prefix + item->name + QLatin1Char('/');
            // A wrong back pointer becomes an extra line in the list, so every comparison of
            // paths() also checks the parent links below the given folder, and the failure names
            // the folder concerned.
            if (sub->parent != &folder)
                lines << QStringLiteral("<wrong parent of %1>").arg(item->name);
            // The prefix grows with each level: inside "Foo/" the file main.lua is listed as
            // "Foo/main.lua". The folder's own line comes first, so an empty folder would show
            // too.
            lines += paths(*sub, prefix + item->name + QLatin1Char('/'));
        } else {
            lines << prefix + item->name;
        }
    }
    return lines;
}

} // namespace

// Qt Test runs the private slots as tests, in the order declared. A slot ending in _data is no
// test itself: it runs before the slot it is named after and fills the table that QFETCH reads
// there, so the two names must stay in step.
class TestFileTree : public QObject
{
    Q_OBJECT

private slots:
    void parseFile_data();
    void parseFile();
    void parseFileFlag_data();
    void parseFileFlag();
    void addItemAtPath_data();
    void addItemAtPath();
    void sameDestinationReplaces();
    void fileNeverBecomesAFolder();
    void sizesSumInSixtyFourBits();
    void copiesAreDeep();
    void checkFileHash_data();
    void checkFileHash();
};

void TestFileTree::parseFile_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<int>("flag");

    // A SHA-1 digest in hexadecimal of both letter cases.
    const QByteArray digest = "0123456789abcdef0123456789ABCDEF01234567";
    // The members shared by the rows, without braces; object() adds these and the row's own
    // members.
    const QByteArray base = R"("url":"https://example.org/f/x.bin","hash":")" + digest + "\"";
    auto object = [&](const QByteArray& rest) { return "{" + base + "," + rest + "}"; };
    // A file object with an address and a digest of its own.
    auto file = [&](const QByteArray& url, const QByteArray& hash) {
        // The digest goes in without quotes, so a row must bring its own. That lets one row pass
        // the bare number 7 and still be valid JSON.
        return R"({"url":")" + url + R"(","hash":)" + hash + R"(,"size":1,"destination":"x"})";
    };

    // For a valid row the columns after "valid" are what parseFile() must deliver. For a refused
    // row they are fillers that are not compared, because the test returns before it reaches them.
    QTest::newRow("complete") << object(R"("size":1024,"destination":"Config/x.bin","flags":"optional",)"
                                        R"("description":"Model images")")
                              << true << "x.bin" << qint64(1024) << int(File::Optional);
    QTest::newRow("no slash in destination") << object(R"("size":5,"destination":"file.bin")") << true
                                             << "file.bin" << qint64(5) << int(File::Standard);
    // A fraction does not refuse the file: 1.5 is read as size 0. A negative number or a string in
    // the same place does refuse it, as rows below show.
    QTest::newRow("size not integral") << object(R"("size":1.5,"destination":"a/b")") << true << "b" << qint64(0)
                                       << int(File::Standard);
    // The most one file holds on a FAT32 disk; beyond it is no file a transmitter can take.
    QTest::newRow("size beyond 31 bits") << object(R"("size":4294967295,"destination":"a/b")") << true << "b"
                                         << qint64(4294967295) << int(File::Standard);
    // One byte more than the row before: 4294967295 is accepted, 4294967296 is not. The two rows
    // together pin the limit from both sides.
    QTest::newRow("size of 4 GiB") << object(R"("size":4294967296,"destination":"a/b")") << false << QString()
                                   << qint64(0) << 0;
    QTest::newRow("flags empty") << object(R"("size":1,"destination":"a","flags":"")") << true << "a"
                                 << qint64(1) << int(File::Standard);
    // Flags of the wrong JSON type count as no flags, whereas a destination or digest of the wrong
    // type refuses the file.
    QTest::newRow("flags a number") << object(R"("size":1,"destination":"a","flags":2)") << true << "a"
                                    << qint64(1) << int(File::Standard);
    // Each file is checked against its digest before it replaces anything.
    QTest::newRow("plain http file") << file("http://example.org/x", '"' + digest + '"') << true << "x"
                                     << qint64(1) << int(File::Standard);
    // A file that cannot be checked is never offered.
    QTest::newRow("no hash") << QByteArray(R"({"url":"https://example.org/x","size":1,"destination":"x"})")
                             << false << QString() << qint64(0) << 0;
    QTest::newRow("empty hash") << file("https://example.org/x", R"("")") << false << QString() << qint64(0)
                                << 0;
    // One digit short of the 40 that a SHA-1 digest has; the next row has the right length but the
    // wrong characters.
    QTest::newRow("hash of 39 digits") << file("https://example.org/x", '"' + digest.left(39) + '"') << false
                                       << QString() << qint64(0) << 0;
    QTest::newRow("hash not hexadecimal") << file("https://example.org/x", '"' + QByteArray(40, 'x') + '"')
                                          << false << QString() << qint64(0) << 0;
    QTest::newRow("hash a number") << file("https://example.org/x", "7") << false << QString() << qint64(0)
                                   << 0;
    QTest::newRow("size as a string") << object(R"("size":"1","destination":"x")") << false << QString()
                                      << qint64(0) << 0;
    // Written out in full because both helpers always add an address.
    QTest::newRow("no url") << QByteArray(R"({"hash":")" + digest + R"(","size":1,"destination":"x"})")
                            << false << QString() << qint64(0) << 0;
    QTest::newRow("destination a number") << object(R"("size":1,"destination":7)") << false << QString()
                                          << qint64(0) << 0;
    // Outside input never leaves the target root.
    QTest::newRow("absolute destination") << object(R"("size":1,"destination":"/etc/cron.d/x")") << false
                                          << QString() << qint64(0) << 0;
    // The path goes down one folder and up two, so it would end one level above the root even
    // though it starts with a harmless name.
    QTest::newRow("climbing destination") << object(R"("size":1,"destination":"Apps/../../home/x")") << false
                                          << QString() << qint64(0) << 0;
    QTest::newRow("empty destination") << object(R"("size":1,"destination":"")") << false << QString()
                                       << qint64(0) << 0;
    // The transmitter's disk could not hold it (Destination).
    QTest::newRow("destination FAT refuses")
        << object(R"("size":1,"destination":"Model/a|b.bin")") << false << QString() << qint64(0) << 0;
    QTest::newRow("negative size") << object(R"("size":-4,"destination":"x")") << false << QString()
                                   << qint64(0) << 0;
    // The digest here and in the next row is well formed, so the scheme of the address is the
    // reason for refusal. Plain http passes in a row above.
    QTest::newRow("local file url") << file("file:///home/u/.ssh/id_rsa", '"' + digest + '"') << false
                                    << QString() << qint64(0) << 0;
    QTest::newRow("resource url") << file("qrc:/Style.css", '"' + digest + '"') << false << QString()
                                  << qint64(0) << 0;
}

// The row's name matters here: one that contains "hash" must produce the warning about a refused
// digest, since Qt Test fails a test whose expected message never comes. Such a row also needs the
// destination "x", because the message is matched with that file name.
void TestFileTree::parseFile()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, valid);
    QFETCH(QString, name);
    QFETCH(qint64, size);
    QFETCH(int, flag);

    File file;
    // A marker that shows whether a refused entry wrote to the caller's File.
    file.name = QStringLiteral("untouched");
    const QJsonObject object = QJsonDocument::fromJson(json).object();
    // Malformed JSON gives an empty object. Without this check a typing error in a row could be
    // taken for a correct refusal.
    QVERIFY(!object.isEmpty());
    // A refused digest is told, naming the file.
    if (QByteArray(QTest::currentDataTag()).contains("hash"))
        QTest::ignoreMessage(QtWarningMsg,
            QRegularExpression(QStringLiteral("^The catalogue's file x is refused: its SHA-1 digest \".*\" is "
                                              "not 40 hexadecimal digits\\.$")));
    QCOMPARE(AppsSource::parseFile(object, file), valid);
    if (!valid) {
        // A refusal must leave the caller's File alone, not half filled: the marker is still there
        // and no address was set.
        QCOMPARE(file.name, QStringLiteral("untouched"));
        QVERIFY(file.url.isEmpty());
        return;
    }
    QCOMPARE(file.name, name);
    QCOMPARE(file.size, size);
    QCOMPARE(int(file.flags), flag);
    // The values are compared with the JSON as written, so the parser may not tidy them: the
    // digest, for one, keeps its mixed letter case. A row without a description reads as an empty
    // string on the right, so the parsed text must be empty as well.
    QCOMPARE(file.destination.path(), object.value(QLatin1String("destination")).toString());
    QCOMPARE(file.url.toString(), object.value(QLatin1String("url")).toString());
    QCOMPARE(file.hash, object.value(QLatin1String("hash")).toString());
    QCOMPARE(file.description.text(), object.value(QLatin1String("description")).toString());
}

void TestFileTree::parseFileFlag_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("flag");
    QTest::addColumn<bool>("complains");
    QTest::newRow("forceRewrite") << "forceRewrite" << int(File::ForceRewrite) << false;
    // Flag words are matched without regard to letter case, which the spellings in these rows vary
    // on purpose.
    QTest::newRow("optional") << "OPTIONAL" << int(File::Optional) << false;
    QTest::newRow("downloadonly") << "downloadonly" << int(File::DownloadOnly) << false;
    QTest::newRow("DownLoadOnly") << "DownLoadOnly" << int(File::DownloadOnly) << false;
    QTest::newRow("optionalUnchecked") << "optionalunchecked" << int(File::OptionalUnchecked) << false;
    QTest::newRow("standard") << "Standard" << int(File::Standard) << false;
    // An unknown word is not an error for the caller: it gives Standard and leaves only a debug
    // message.
    QTest::newRow("unknown") << "sometimes" << int(File::Standard) << true;
}

void TestFileTree::parseFileFlag()
{
    QFETCH(QString, word);
    QFETCH(int, flag);
    QFETCH(bool, complains);
    if (complains)
        QTest::ignoreMessage(QtDebugMsg, "Invalid string flag, setting to standard");
    QCOMPARE(int(AppsSource::parseFileFlag(word)), flag);
}

void TestFileTree::addItemAtPath_data()
{
    QTest::addColumn<QString>("root");
    QTest::addColumn<QStringList>("destinations");
    QTest::addColumn<QStringList>("tree");

    QTest::newRow("leading slash removed") << "/" << QStringList { "/Config/a.txt" }
                                           << QStringList { "Config/", "Config/a.txt" };
    QTest::newRow("update root keeps its first folder") << "/" << QStringList { "Config/x.bin" }
                                                        << QStringList { "Config/", "Config/x.bin" };
    // The folder itself stands for "Apps", so that segment of the path creates no folder inside
    // it. With the root "/" above, "Config" is not the root's name and stays.
    QTest::newRow("app root swallows its own name") << "Apps" << QStringList { "Apps/Foo/main.lua" }
                                                    << QStringList { "Foo/", "Foo/main.lua" };
    QTest::newRow("only the first segment is swallowed") << "Apps" << QStringList { "Apps/Apps/x.lua" }
                                                         << QStringList { "Apps/", "Apps/x.lua" };
    QTest::newRow("file at the root") << "/" << QStringList { "file.bin" } << QStringList { "file.bin" };
    // Added as b, B, a but listed as B, a, b: by character code "B" is 66, "a" 97 and "b" 98. "B"
    // and "b.lua" are separate entries.
    QTest::newRow("name order") << "Apps" << QStringList { "Apps/b.lua", "Apps/B/x", "Apps/a.lua" }
                                << QStringList { "B/", "B/x", "a.lua", "b.lua" };
}

void TestFileTree::addItemAtPath()
{
    QFETCH(QString, root);
    QFETCH(QStringList, destinations);
    QFETCH(QStringList, tree);
    Folder folder(root);
    for (const QString& destination : destinations)
        folder.addItem(makeFile(destination), destination);
    QCOMPARE(paths(folder), tree);
}

void TestFileTree::sameDestinationReplaces()
{
    Folder root(QStringLiteral("/"));
    root.addItem(makeFile(QStringLiteral("Config/x.bin"), 10), QStringLiteral("Config/x.bin"));
    // The same path with another size tells replacing from keeping: one file must remain, and its
    // size must be 20, not 10 or the sum of 30.
    root.addItem(makeFile(QStringLiteral("Config/x.bin"), 20), QStringLiteral("Config/x.bin"));
    QCOMPARE(root.getAllFiles().size(), 1);
    QCOMPARE(root.getAllFiles().first().size, qint64(20));
}

void TestFileTree::fileNeverBecomesAFolder()
{
    Folder root(QStringLiteral("/"));
    root.addItem(makeFile(QStringLiteral("Config"), 1), QStringLiteral("Config"));
    // "Config" is already a file, so the path cannot pass through it. The new file is dropped
    // without an error, and the size stays 1 instead of 3.
    root.addItem(makeFile(QStringLiteral("Config/x.bin"), 2), QStringLiteral("Config/x.bin"));
    QCOMPARE(paths(root), QStringList { "Config" });
    QCOMPARE(root.getSize(), qint64(1));
}

void TestFileTree::sizesSumInSixtyFourBits()
{
    Folder root(QStringLiteral("/"));
    root.addItem(makeFile(QStringLiteral("a/one"), 10), QStringLiteral("a/one"));
    root.addItem(makeFile(QStringLiteral("a/two"), 20), QStringLiteral("a/two"));
    root.addItem(makeFile(QStringLiteral("top"), 5), QStringLiteral("top"));
    // 10 + 20 from the subfolder and 5 from the root itself, so the sum has to descend into
    // folders.
    QCOMPARE(root.getSize(), qint64(35));

    // Sums beyond 2 GiB used to wrap around to negative sizes.
    root.addItem(makeFile(QStringLiteral("b/big1"), 2000000000), QStringLiteral("b/big1"));
    // Each size alone fits in a signed 32-bit number, whose maximum is 2147483647; only their sum
    // passes it. With the 35 from before, the total is 4000000035.
    root.addItem(makeFile(QStringLiteral("b/big2"), 2000000000), QStringLiteral("b/big2"));
    QCOMPARE(root.getSize(), qint64(4000000035));
}

void TestFileTree::copiesAreDeep()
{
    Folder original(QStringLiteral("Apps"));
    original.addItem(makeFile(QStringLiteral("Apps/Foo/main.lua"), 3), QStringLiteral("Apps/Foo/main.lua"));
    original.addItem(makeFile(QStringLiteral("Apps/x.lc"), 4), QStringLiteral("Apps/x.lc"));

    Folder copy(original);
    // As paths() reports wrong parents, this also proves that the copied subfolders point to the
    // copy and not to the original.
    QCOMPARE(paths(copy), paths(original));
    QVERIFY(copy.parent == nullptr);
    // value() gives a null pointer for a missing key, which would differ as well; the comparison
    // of the paths above has already shown that "Foo" is in the copy.
    QVERIFY(copy.children.value(QStringLiteral("Foo")) != original.children.value(QStringLiteral("Foo")));

    Folder holder(QStringLiteral("holder"));
    // Declared after its parent and therefore destroyed before it, so the parent pointer stays
    // valid for the whole life of this folder.
    Folder assigned(QStringLiteral("old"), &holder);
    assigned.addItem(makeFile(QStringLiteral("gone"), 1));
    // Assignment takes over name and content and drops the old file "gone", but the folder keeps
    // its own place: its parent remains the holder.
    assigned = original;
    QCOMPARE(assigned.name, QStringLiteral("Apps"));
    QVERIFY(assigned.parent == &holder);
    QCOMPARE(paths(assigned), paths(original));
    // Self-assignment must not lose the content, as it would if the old children were deleted
    // before the source was read.
    assigned = assigned;
    QCOMPARE(paths(assigned), paths(original));

    // Changing the original leaves the copies as they were.
    original.addItem(makeFile(QStringLiteral("Apps/Foo/more.lua"), 1), QStringLiteral("Apps/Foo/more.lua"));
    // The copy still has 3 + 4 = 7 bytes and the assigned folder two files; only the original has
    // grown, to 8.
    QCOMPARE(copy.getSize(), qint64(7));
    QCOMPARE(assigned.getAllFiles().size(), 2);

    // The caller owns what clone() returns. Through the base type the clone must still act as a
    // folder and sum its files.
    std::unique_ptr<FSItem> cloned(original.clone());
    QVERIFY(cloned->isFolder());
    QCOMPARE(cloned->getSize(), qint64(8));
}

void TestFileTree::checkFileHash_data()
{
    // "missing" and "unreadable" are reserved words in this column, so neither can serve as file
    // content.
    QTest::addColumn<QString>("file"); // "missing", "unreadable" or the content
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("matches");
    QTest::addColumn<QString>("actual"); // "untouched" when not computed
    QTest::addColumn<bool>("complains");

    const QString abc = QStringLiteral("a9993e364706816aba3e25717850c26c9cd0d89d");
    QTest::newRow("same digest") << "abc" << abc << true << abc << false;
    // The comparison ignores letter case, while the digest handed back is in lower case whatever
    // the expectation looked like.
    QTest::newRow("upper-case expectation") << "abc" << abc.toUpper() << true << abc << false;
    QTest::newRow("other content") << "abd" << abc << false
                                   << "cb4cc28df0fdbe0ecf9d9662e294b118092a5735" << false;
    QTest::newRow("missing file") << "missing" << abc << false << "untouched" << false;
    // An empty or partial expectation matches no file, so nothing counts as up to date by it.
    QTest::newRow("empty expectation") << "abc" << QString() << false << abc << false;
    // The first 20 digits are right, yet a matching beginning is not enough; nor is a trailing
    // space trimmed in the next row. The computed digest is still handed back in both.
    QTest::newRow("partial expectation") << "abc" << abc.left(20) << false << abc << false;
    QTest::newRow("expectation with a space") << "abc" << abc + QLatin1Char(' ') << false << abc << false;
    QTest::newRow("unreadable file") << "unreadable" << abc << false << "untouched" << true;
}

void TestFileTree::checkFileHash()
{
    QFETCH(QString, file);
    QFETCH(QString, expected);
    QFETCH(bool, matches);
    QFETCH(QString, actual);
    QFETCH(bool, complains);

    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("file"));
    if (file == QLatin1String("unreadable")) {
        // A folder exists and opens, but reading it fails.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("file")));
    } else if (file != QLatin1String("missing")) {
        // The file is closed, and its buffer written out, when this object goes out of scope at
        // the end of the block. Widening its scope could let the digest be taken before the
        // content is on disk.
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        // Comparing bytes with characters works because the contents in the table are plain ASCII.
        QCOMPARE(out.write(file.toUtf8()), qint64(file.size()));
    }
    if (complains)
        QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("File \"%1\" read error.").arg(path)));
    // Stays as it is when no digest could be computed, which separates "could not be read" from
    // "read, but different"; both return false.
    QString computed = QStringLiteral("untouched");
    // The leading :: is needed: inside the class the plain name means this test slot, which hides
    // the free function.
    QCOMPARE(::checkFileHash(path, expected, QCryptographicHash::Sha1, &computed), matches);
    QCOMPARE(computed, actual);
}

// Runs with a QCoreApplication, so no display is needed. The moc file is included below because
// the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestFileTree)
#include "tst_filetree.moc"
