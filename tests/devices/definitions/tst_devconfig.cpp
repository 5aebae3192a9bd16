/*
 * Checks how DeviceSettings writes its parameter values to a DevConfig JSON file and takes them
 * back in. Before each test a temporary folder receives a definition for "Box", and the settings
 * class is pointed at it, so loaded() can build real parameters through loadParams. The tests then
 * put raw values in with setRead, as if a device had answered, and export or import a file in the
 * same folder. They compare the exact file text, the error code, and the values and flags left in
 * the parameters. Failure cases also check that neither the old file nor the settings changed.
 */
#include "devices/base/Device.h"
#include "devices/definitions/DeviceSettings.h"
#include "tests/core/FileSizeLimit.h"
#include "tests/devices/fixtures/DefinitionFiles.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Parameters by address: 16 RW size 2, 20 RW size 1, 24 RWF, 28 RW size 4
// (never read), 32 R only, 36 W only.
const QByteArray Definition = R"([
  {"Type":"Params","HW":5,"Protocol":1,"Data":[
    {"paramId":1,"addr":16,"size":2,"spec":"RW"},
    {"paramId":2,"addr":20,"size":1,"spec":"RW"},
    {"paramId":3,"addr":24,"size":4,"spec":"RWF"},
    {"paramId":4,"addr":28,"size":4,"spec":"RW"},
    {"paramId":5,"addr":32,"size":2,"spec":"R"},
    {"paramId":6,"addr":36,"size":2,"spec":"W"}]}])";

// Hardware number 5, protocol 1 and the name "Box" agree with what init stores, so loadParams can
// find the definition for this record.
Device device(int hw)
{
    Device record;
    record.id = 77;
    record.hw = quint16(hw);
    record.state = Device::Present;
    record.protocol = 1;
    record.setName("Box");
    return record;
}

// Stands in for an answer from the device: the raw bits are stored without sign extension and the
// parameter counts as known. The address must exist in Definition, because the result of the
// lookup is used unchecked.
void setRead(DeviceSettings& settings, int address, quint32 bits)
{
    DevParamMap* param = settings.findParamByAddress(address);
    param->value = qint32(bits);
    param->set(DevParamMap::Loaded);
}

// The marker text keeps a file that cannot be opened apart from an empty one, and shows up
// readably in a failed comparison.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// True only if every byte was accepted; a short write counts as failure.
bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

// Every value and flag of every parameter, to see that nothing changed.
QList<QPair<int, int>> snapshot(const DeviceSettings& settings)
{
    QList<QPair<int, int>> state;
    for (int i = 0; i < settings.paramCount(); ++i)
        state.append({ settings.paramAt(i)->value, settings.paramAt(i)->flags });
    return state;
}

} // namespace

class TestDevConfig : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init and cleanup around each test function and around each data row, so no row
    // sees files of another.
    void init();
    void cleanup();
    void exportWritesTheReadValues();
    void exportNeedsAParamsSection();
    void exportReplacesWholeFilesOnly();
    void exportReportsWriteErrors();
    void importAppliesAndMarks();
    void importRefusesWithoutChange_data();
    void importRefusesWithoutChange();
    void roundTripToAnotherDevice();

private:
    DeviceSettings loaded();

    // Owns the directory of the current test; destroying the object deletes the directory with its
    // content.
    std::unique_ptr<QTemporaryDir> folder;
};

void TestDevConfig::init()
{
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
    QVERIFY(writeDefinition(folder->path(), QStringLiteral("Box"), Definition));
    // The folder is a static setting shared by all DeviceSettings objects, so it has to be set
    // before loaded() is called.
    DeviceSettings::setDefinitionFolder(folder->path());
}

void TestDevConfig::cleanup()
{
    // The static setting is reset first, so it does not name a directory that is already deleted.
    DeviceSettings::setDefinitionFolder(QString());
    folder.reset();
}

// QVERIFY returns without a value and so cannot be used in this function. A failed load is only
// logged, and the test goes on with whatever settings result.
DeviceSettings TestDevConfig::loaded()
{
    DeviceSettings settings;
    const ErrorCode result = settings.loadParams(device(5));
    if (result != Error::Ok)
        qWarning() << "loadParams:" << result;
    return settings;
}

void TestDevConfig::exportWritesTheReadValues()
{
    DeviceSettings settings = loaded();
    setRead(settings, 16, 0xFF38); // -200
    setRead(settings, 20, 0x80); // -128
    DevParamMap* pressure = settings.findParamByAddress(24);
    // The fraction is there to be lost: 12.75 appears in the file as 12.
    pressure->setFloatValue(12.75f);
    pressure->set(DevParamMap::Loaded);
    // Addresses 32 and 36 are marked as read too, so only their spec can be the reason they are
    // missing from the file.
    setRead(settings, 32, 5);
    setRead(settings, 36, 6);
    const QString path = folder->filePath(QStringLiteral("box.jsn"));
    // The quotes in the name check that it is escaped in the JSON text.
    QCOMPARE(settings.exportJson(path, QStringLiteral("Box \"2\"")), Error::Ok);
    // Address 28 was never read: its value is not known, so it is left out
    // rather than saved as 0; R-only and W-only parameters are not settings.
    QCOMPARE(readAll(path),
        QByteArray(
            R"({"Type":"DevConfig","HW":[5],"Protocol":[1],"Name":"Box \"2\"","Data":[[16,-200],[20,-128],[24,12]]})"));
}

void TestDevConfig::exportNeedsAParamsSection()
{
    DeviceSettings empty;
    const QString path = folder->filePath(QStringLiteral("none.jsn"));
    // Settings without parameters are refused before a file is created.
    QCOMPARE(empty.exportJson(path, QStringLiteral("x")), Error::NothingToExport);
    QVERIFY(!QFile::exists(path));
    DeviceSettings settings = loaded();
    // The subfolder "missing" does not exist, and the export does not create it.
    QCOMPARE(settings.exportJson(folder->filePath(QStringLiteral("missing/box.jsn")), QStringLiteral("x")),
        Error::FileNotFound);
}

void TestDevConfig::exportReplacesWholeFilesOnly()
{
    // The export goes to a temporary file that replaces the old one when complete.
    const QString path = folder->filePath(QStringLiteral("box.jsn"));
    QVERIFY(writeFile(path, "old settings"));
    DeviceSettings settings = loaded();
    setRead(settings, 16, 1);
    QCOMPARE(settings.exportJson(path, QStringLiteral("Box")), Error::Ok);
    // Only address 16 was read, so the list has one pair. Comparing the end of the file also shows
    // that no old text follows the new.
    QVERIFY(readAll(path).endsWith("\"Data\":[[16,1]]}"));
    const QStringList left = QDir(folder->path()).entryList(QDir::Files);
    QCOMPARE(left, (QStringList { QStringLiteral("Box.bin"), QStringLiteral("box.jsn") }));
}

void TestDevConfig::exportReportsWriteErrors()
{
    // A disk that fills up during the export is a write error, and the file
    // of that name stays as it was.
    const QString path = folder->filePath(QStringLiteral("box.jsn"));
    QVERIFY(writeFile(path, "old settings"));
    DeviceSettings settings = loaded();
    setRead(settings, 16, 1);
    setRead(settings, 20, 2);
    ErrorCode result = Error::Ok;
    {
        // The export would be 80 characters long, and the part up to the protocol alone takes 44,
        // so a limit of 40 stops it midway. The inner block confines the limit to the export.
        const FileSizeLimit limit(40);
        // Without an active limit the export would succeed and the test would say nothing about
        // write errors.
        QVERIFY(limit.isActive());
        result = settings.exportJson(path, QStringLiteral("Box"));
    }
    QCOMPARE(result, Error::WriteError);
    QCOMPARE(readAll(path), QByteArray("old settings"));
    // Hidden files are listed as well, so a leftover temporary file with a leading dot would be
    // noticed.
    const QStringList left = QDir(folder->path()).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(left, (QStringList { QStringLiteral("Box.bin"), QStringLiteral("box.jsn") }));
}

void TestDevConfig::importAppliesAndMarks()
{
    const QString path = folder->filePath(QStringLiteral("in.jsn"));
    // Keys and the type name are matched regardless of case, HW may be a list that contains the
    // device's number, and Protocol may be a bare number. Name and Other have no effect.
    QVERIFY(writeFile(path, R"({"type":"devconfig","hw":[4,5],"protocol":1,"Name":"ignored","Other":1,
        "Data":[[16,-200],[24,12],[28,70000],[32,9],[99,1],[65556,-1]]})"));
    DeviceSettings settings = loaded();
    // Sets bits above the two bytes of this parameter, to see that the import leaves them alone.
    setRead(settings, 16, 0xAB000000);
    setRead(settings, 32, 5);
    QCOMPARE(settings.importJson(path), Error::Ok);

    const DevParamMap* first = settings.findParamByAddress(16);
    QCOMPARE(first->value, qint32(0xAB00FF38)); // the low 16 bits replaced
    QCOMPARE(first->intValue(), -200);
    QVERIFY(first->has(DevParamMap::WriteRequested));
    const DevParamMap* pressure = settings.findParamByAddress(24);
    // The whole number 12 is converted to a float, not stored as raw bits.
    QCOMPARE(pressure->floatValue(), 12.0f);
    // A parameter never read takes the imported value as known, so the
    // value that goes to the device is the imported one and never a 0.
    const DevParamMap* unread = settings.findParamByAddress(28);
    QCOMPARE(unread->value, 70000);
    QVERIFY(unread->has(DevParamMap::Loaded));
    QVERIFY(unread->has(DevParamMap::WriteRequested));
    // A read-only parameter is not touched; addresses the device lacks are passed over.
    const DevParamMap* readOnly = settings.findParamByAddress(32);
    // The file offers 9 for this address, but the 5 read earlier stays.
    QCOMPARE(readOnly->value, 5);
    QVERIFY(!readOnly->has(DevParamMap::WriteRequested));
    // 65556 is address 20 in 16 bits.
    QCOMPARE(settings.findParamByAddress(20)->intValue(), -1);
}

void TestDevConfig::importRefusesWithoutChange_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("hw");
    QTest::addColumn<int>("expected");

    // Fits the device when hw is 5 and has no Lang; several rows break just one thing in it.
    const QByteArray good = R"({"Type":"DevConfig","HW":[5],"Protocol":[1],"Data":[[16,7],[20,3]]})";
    // A null array means that no file is written, while the empty one below creates a file of zero
    // length. Both give the same error.
    QTest::newRow("missing file") << QByteArray() << 5 << int(Error::FileNotFound);
    QTest::newRow("empty file") << QByteArray("") << 5 << int(Error::FileNotFound);
    QTest::newRow("array at the top") << QByteArray("[[16,7]]") << 5 << int(Error::FileError);
    QTest::newRow("syntax error") << QByteArray(good).replace("[20,3]", "[20 3]") << 5
                                  << int(Error::FileError);
    QTest::newRow("not a DevConfig") << QByteArray(good).replace("DevConfig", "Layout") << 5
                                     << int(Error::BadContent);
    QTest::newRow("Type not a string")
        << QByteArray(R"({"Type":1,"HW":5,"Protocol":1,"Data":[]})") << 5 << int(Error::BadContent);
    // PortNotOpened is the answer when the file does not fit the device: other hardware, no
    // hardware given, or another language.
    QTest::newRow("another device") << good << 6 << int(Error::PortNotOpened);
    QTest::newRow("no HW") << QByteArray(R"({"Type":"DevConfig","Protocol":1,"Data":[[16,7]]})") << 5
                           << int(Error::PortNotOpened);
    QTest::newRow("another language")
        << QByteArray(good).replace("\"Data\"", "\"Lang\":\"de\",\"Data\"") << 5 << int(Error::PortNotOpened);
    QTest::newRow("no Data") << QByteArray(R"({"Type":"DevConfig","HW":5,"Protocol":1})") << 5
                             << int(Error::BadContent);
    // A malformed element after good ones: nothing is applied at all.
    QTest::newRow("element without value")
        << QByteArray(good).replace("[20,3]", "[20,3],[16]") << 5 << int(Error::BadContent);
    QTest::newRow("element with a text")
        << QByteArray(good).replace("[20,3]", "[20,\"3\"]") << 5 << int(Error::BadContent);
}

void TestDevConfig::importRefusesWithoutChange()
{
    QFETCH(QByteArray, content);
    QFETCH(int, hw);
    QFETCH(int, expected);
    const QString path = folder->filePath(QStringLiteral("in.jsn"));
    // isNull and not isEmpty, as the "empty file" row does need its file.
    if (!content.isNull())
        QVERIFY(writeFile(path, content));
    DeviceSettings settings = loaded();
    // A device of another kind with the same parameters.
    settings.hw = hw;
    qstrcpy(settings.lang, "en");
    // The values 1 and 2 differ from the 7 and 3 in the file, so even a partly applied import
    // would change the snapshot.
    setRead(settings, 16, 1);
    setRead(settings, 20, 2);
    const auto before = snapshot(settings);
    QCOMPARE(settings.importJson(path), expected);
    QCOMPARE(snapshot(settings), before);
}

void TestDevConfig::roundTripToAnotherDevice()
{
    DeviceSettings source = loaded();
    setRead(source, 16, 0x1234);
    // One byte, 0xFE, stands for 254 - 256 = -2.
    setRead(source, 20, 0xFE);
    DevParamMap* pressure = source.findParamByAddress(24);
    pressure->setFloatValue(-3.5f);
    pressure->set(DevParamMap::Loaded);
    // As a signed number this is -2147483647, close to the lower end of the range, and it must
    // survive the JSON text.
    setRead(source, 28, 0x80000001);
    const QString path = folder->filePath(QStringLiteral("trip.jsn"));
    QCOMPARE(source.exportJson(path, QStringLiteral("Trip")), Error::Ok);

    DeviceSettings target = loaded();
    QCOMPARE(target.importJson(path), Error::Ok);
    for (int address : { 16, 20, 28 }) {
        const DevParamMap* param = target.findParamByAddress(address);
        // intValue is compared and not the raw value, because bits above the parameter's size are
        // not exported.
        QCOMPARE(param->intValue(), source.findParamByAddress(address)->intValue());
        QVERIFY(param->has(DevParamMap::WriteRequested));
    }
    // A float goes through its integer part.
    QCOMPARE(target.findParamByAddress(24)->floatValue(), -3.0f);
    QVERIFY(!target.findParamByAddress(32)->has(DevParamMap::WriteRequested));
}

// The tests need no windows, so a core application is enough.
QTEST_GUILESS_MAIN(TestDevConfig)
#include "tst_devconfig.moc"
