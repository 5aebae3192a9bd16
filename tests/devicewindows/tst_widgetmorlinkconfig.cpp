#include "core/AppConfig.h"
#include "devices/serial/SerialPortWrapper.h"
#include "devicewindows/WidgetMorlinkConfig.h"
#include "simulator/SampleBus.h"
#include "tests/core/TestFiles.h"
#include "tests/devices/fixtures/DefinitionFiles.h"
#include "tests/devicewindows/BusWindowFixture.h"
#include "tests/framework/ShownText.h"

#include <QDir>
#include <QJSValue>
#include <QMutex>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWidget>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

using SampleBus::VarioId;

constexpr quint32 PagesId = 0x00901001;

// A device of pages only, for moving along the page stack: links to every
// page, one that starts a wizard and one that ends it.
const QByteArray pagesDefinition = R"([
  {"Type": "Lang", "Data": ["en"]},
  {"Type": "Params", "HW": 901, "Protocol": 1, "Name": "Pages", "Data": [
    {"paramId": 1, "addr": 0, "size": 1, "spec": "RW", "desc": "One"}
  ]},
  {"Type": "Page", "HW": 901, "Protocol": 1, "pageId": 1, "Name": "Start", "Data": [
    {"itemType": "link", "text": "Setup >>", "page": 3}]},
  {"Type": "Page", "HW": 901, "Protocol": 1, "pageId": 3, "Name": "Setup", "Data": [
    {"itemType": "link", "text": "Wizard >>", "page": 7, "wizard": 1}]},
  {"Type": "Page", "HW": 901, "Protocol": 1, "pageId": 7, "Name": "Step 1", "Data": [
    {"itemType": "link", "text": "Next >>", "page": 8}]},
  {"Type": "Page", "HW": 901, "Protocol": 1, "pageId": 8, "Name": "Step 2", "Data": [
    {"itemType": "link", "text": "Next >>", "page": 9}]},
  {"Type": "Page", "HW": 901, "Protocol": 1, "pageId": 9, "Name": "Step 3", "Data": [
    {"itemType": "link", "text": "Done", "page": 3, "wizard": 0}]},
  {"Type": "Page", "HW": 901, "Protocol": 1, "pageId": 5, "Name": "Rows", "Data": [
    {"itemType": "openRow", "items": 3},
    {"itemType": "label", "text": "a"}, {"itemType": "label", "text": "b"}, {"itemType": "label", "text": "c"},
    {"itemType": "openRow", "items": 2},
    {"itemType": "label", "text": "d", "width": 200}, {"itemType": "label", "text": "e", "width": 200},
    {"itemType": "openRow", "items": 2},
    {"itemType": "label", "text": "f", "width": 150}, {"itemType": "label", "text": "g", "width": 155},
    {"itemType": "openRow", "items": 0},
    {"itemType": "label", "text": "h", "width": 100}]}
])";

SimulatedDevice pagesDevice()
{
    SimulatedDevice device;
    device.id = PagesId;
    device.hw = 901;
    device.name = "Pages";
    device.versionMajor = 1;
    return device;
}

// Everything the message log receives while a test runs, from any thread.
QMutex messageMutex;
QStringList messageLog;
QtMessageHandler previousHandler = nullptr;

void recordMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    const char* kinds[] = { "debug", "warning", "critical", "fatal", "info" };
    {
        QMutexLocker lock(&messageMutex);
        messageLog << QStringLiteral("%1 %2: %3").arg(QLatin1String(kinds[type]),
            QLatin1String(context.category ? context.category : ""), text);
    }
    previousHandler(type, context, text);
}

QStringList messages(const QString& containing = QString())
{
    QMutexLocker lock(&messageMutex);
    return containing.isEmpty() ? messageLog : messageLog.filter(containing);
}

QString typeOf(const QObject* view)
{
    return view ? QString::fromLatin1(view->metaObject()->className()).section(QLatin1Char('_'), 0, 0)
                : QStringLiteral("none");
}

} // namespace

// The configuration window with its Qt Quick scene on the simulated
// variometer and on a device of pages, through the real serial worker.
class TestWidgetMorlinkConfig : public QObject
{
    Q_OBJECT

    using Fixture = BusWindowFixture<WidgetMorlinkConfig>;

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void everyItemKind();
    void chartCaptions_data();
    void chartCaptions();
    void viewTexts_data();
    void viewTexts();
    void spinBoxWritesTheRegister();
    void choiceHidesWhatItRules();
    void choiceKeptWhenTheBoxIsGivenItsChoicesAgain();
    void singleWriteKeepsThePage();
    void changeOutlivesAnOlderReport();
    void unreadableValues();
    void pageStack();
    void linkToAnotherFile();
    void rowWidths();
    void wizard();
    void commandAsksFirst();
    void commandRetries();
    void commandRecoversOnRetry();
    void firmwareWarning_data();
    void firmwareWarning();
    void exportAndImport();
    void statusBanner();
    void deviceLost();
    void definitionMissing_data();
    void deviceErrorWhilePrompted_data();
    void deviceErrorWhilePrompted();
    void portLost_data();
    void portLost();
    void definitionMissing();

private:
    // False, with the reason logged, when the window could not be opened.
    bool open(const SimulatedDevice& simulated = SampleBus::vario());
    bool loaded() const;
    QList<QObject*> views(int pageId) const;
    QObject* viewOf(int pageId, const QString& type, int paramId) const;
    void activate(QObject* view);
    int writesAt(quint16 address) const;
    // A value of the window's is still to be written, or its write to be answered.
    bool writePending() const;

    QTemporaryDir folder;
    std::unique_ptr<Fixture> fixture;
    QPointer<WidgetMorlinkConfig> window;
};

void TestWidgetMorlinkConfig::initTestCase()
{
    QVERIFY(folder.isValid());
    const QDir built(QStringLiteral(VOLTRIM_DEVICES_DIR));
    for (const QString& name : built.entryList({ QStringLiteral("*.bin") }))
        QVERIFY(QFile::copy(built.filePath(name), folder.filePath(name)));
    QVERIFY(writeDefinition(folder.path(), QStringLiteral("Pages"), pagesDefinition));
    DeviceSettings::setDefinitionFolder(folder.path());
    previousHandler = qInstallMessageHandler(recordMessage);
}

void TestWidgetMorlinkConfig::init()
{
    {
        QMutexLocker lock(&messageMutex);
        messageLog.clear();
    }
    fixture = std::make_unique<Fixture>();
}

void TestWidgetMorlinkConfig::cleanup()
{
    QVERIFY(fixture->closeAll());
    QCOMPARE(fixture->prompts.unexpected, 0);
    fixture.reset();
    // No view of the scene complained.
    for (const QString& message : messages())
        QVERIFY2(!message.contains(QLatin1String(".qml")) && !message.startsWith(QLatin1String("warning qml")),
            qPrintable(message));
}

bool TestWidgetMorlinkConfig::open(const SimulatedDevice& simulated)
{
    const bool opened = fixture->openWindow(simulated);
    window = fixture->window;
    return opened && window->rootObject();
}

bool TestWidgetMorlinkConfig::loaded() const
{
    return window && window->rootObject() && !window->rootObject()->property("loading").toBool();
}

QList<QObject*> TestWidgetMorlinkConfig::views(int pageId) const
{
    const QJSValue pages = window->rootObject()->property("componentArray").value<QJSValue>();
    const QJSValue list = pages.property(QStringLiteral("ID%1").arg(pageId));
    QList<QObject*> result;
    const int length = list.property(QStringLiteral("length")).toInt();
    for (int i = 0; i < length; ++i)
        result << list.property(quint32(i)).toQObject();
    return result;
}

QObject* TestWidgetMorlinkConfig::viewOf(int pageId, const QString& type, int paramId) const
{
    for (QObject* view : views(pageId)) {
        if (typeOf(view) == type && view->property("pParam").toInt() == paramId)
            return view;
    }
    return nullptr;
}

// What a click on a link or command view does.
void TestWidgetMorlinkConfig::activate(QObject* view)
{
    QVERIFY(view);
    QVERIFY(QMetaObject::invokeMethod(view, "activated"));
}

int TestWidgetMorlinkConfig::writesAt(quint16 address) const
{
    int count = 0;
    for (const SimulatedWrite& write : fixture->bus->writes())
        count += write.address == address;
    return count;
}

bool TestWidgetMorlinkConfig::writePending() const
{
    const DeviceSettings& settings = window->definition();
    for (int i = 0; i < settings.paramCount(); ++i) {
        if (settings.paramAt(i)->has(DevParamMap::WriteRequested))
            return true;
    }
    return false;
}

void TestWidgetMorlinkConfig::everyItemKind()
{
    QVERIFY(open());
    QCOMPARE(window->windowTitle(), QStringLiteral("MVario :: Morlink"));
    QCOMPARE(window->windowModality(), Qt::ApplicationModal);
    QCOMPARE(window->size(), QSize(640, 480));
    QVERIFY(window->rootObject()->property("loading").toBool());
    QVERIFY(waitFor([&] { return loaded(); }));

    QStringList kinds;
    const QList<QObject*> first = views(1);
    QCOMPARE(first.size(), window->definition().itemCount());
    for (QObject* view : first)
        kinds << typeOf(view);
    QCOMPARE(kinds,
        QStringList({ "MorLabel", "MorRow", "MorInt", "MorInt", "MorSelect", "MorInt", "MorRow", "MorLabel",
            "MorButton", "MorChannel", "MorSelect", "MorInt", "MorLabel", "MorLink", "MorLink", "MorCommand",
            "MorCommand", "MorLabel" }));
    // Fault: our pages held kinds shown as "N/A", and a switch with no text beside it. A switch or a time
    // shows only its value: a label beside it says what it is.
    const auto shownAsUsers = [this](const QList<QObject*>& page) {
        for (int i = 0; i < page.size(); ++i) {
            QVERIFY2(page.at(i)->property("pText").toString() != QLatin1String("N/A") || !window->isComponentVisible(i),
                qPrintable(QString::number(i)));
            if (typeOf(page.at(i)) != QLatin1String("MorButton") && typeOf(page.at(i)) != QLatin1String("MorTime"))
                continue;
            QVERIFY(i > 0);
            auto* label = qobject_cast<QQuickItem*>(page.at(i - 1));
            QCOMPARE(typeOf(label), QStringLiteral("MorLabel"));
            QVERIFY(!label->property("pText").toString().isEmpty());
            QCOMPARE(label->parentItem(), qobject_cast<QQuickItem*>(page.at(i))->parentItem());
        }
    };
    shownAsUsers(first);
    // The two thresholds share the row: 155 units each.
    auto* row = qobject_cast<QQuickItem*>(first.at(1));
    auto* climb = qobject_cast<QQuickItem*>(first.at(2));
    QCOMPARE(climb->parentItem(), row->property("row").value<QQuickItem*>());
    QCOMPARE(climb->property("pWidth").toInt(), 155);
    QCOMPARE(first.at(3)->property("pWidth").toInt(), 155);
    QCOMPARE(first.at(4)->property("pWidth").toInt(), -1);
    // Values as read; the hidden item and the rules' visibility.
    QCOMPARE(first.at(2)->property("pValue").toInt(), 150);
    QCOMPARE(first.at(4)->property("pValue").toInt(), 1);
    QCOMPARE(first.at(9)->property("pValue").toInt(), 5);
    QCOMPARE(first.at(12)->property("shown").toString(), QStringLiteral("Firmware 2.10"));
    QVERIFY(waitFor([&] { return !first.at(17)->property("visible").toBool(); }));
    for (int i = 0; i < first.size(); ++i)
        QCOMPARE(first.at(i)->property("visible").toBool(), window->isComponentVisible(i));

    activate(first.at(13));
    QVERIFY(waitFor([&] { return loaded() && views(2).size() == 10; }));
    QCOMPARE(window->windowTitle(), QStringLiteral("MVario :: Morlink"));
    kinds.clear();
    for (QObject* view : views(2))
        kinds << typeOf(view);
    QCOMPARE(kinds,
        QStringList({ "MorChart", "MorRow", "MorInt", "MorInt", "MorRow", "MorLabel", "MorTime", "MorLabel",
            "MorBitmap", "MorLink" }));
    shownAsUsers(views(2));
    QVERIFY(waitFor([&] { return views(2).at(2)->property("pValue").toInt() == 1234; }));
    QVERIFY(waitFor([&] { return views(2).at(3)->property("pValue").toInt() == -15; }));
    QVERIFY(waitFor([&] { return views(2).at(7)->property("shown").toString() == QLatin1String("Logging since 2024-06-01"); }));
    QObject* chart = views(2).at(0);
    QVERIFY(waitFor([&] { return chart->property("values").toList().value(0).toInt() == 1234; }));
    // Fault mended: bars were measured from 0, not from the range's start,
    // and overflowed the area of a range that starts above 0.
    const auto bar = [&](int value) {
        QVariant height;
        QMetaObject::invokeMethod(chart, "barHeight", Q_RETURN_ARG(QVariant, height), Q_ARG(QVariant, value),
            Q_ARG(QVariant, 310));
        return height.toDouble();
    };
    QCOMPARE(bar(-100), 0.0);
    QCOMPARE(bar(1450), 155.0);
    QCOMPARE(bar(3000), 310.0);
    QCOMPARE(bar(5000), 310.0);
    QCOMPARE(bar(-500), 0.0);
    QCOMPARE(views(2).at(6)->property("pValue").toInt(), 3600);
    // The bitmap beside the program has loaded.
    auto* image = views(2).at(8)->findChild<QQuickItem*>();
    QVERIFY(image);
    QVERIFY(waitFor([&] { return image->property("status").toInt() == 1; }));
    QCOMPARE(image->property("implicitWidth").toInt(), 160);
    QCOMPARE(window->pages().size(), 2);
}

void TestWidgetMorlinkConfig::chartCaptions_data()
{
    // The language the program speaks.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QStringList>("x");
    QTest::addColumn<QStringList>("y");
    QTest::newRow("both axes") << "C" << "Y:2;$H;$L;X:2;Altitude;Climb;" << 0
                               << QStringList({ "Altitude", "Climb" }) << QStringList({ "3000", "-100" });
    QTest::newRow("decimals") << "C" << "X:3;$L m;mid;$H m" << 2
                              << QStringList({ "-1.00 m", "mid", "30.00 m" }) << QStringList();
    // Fault: a chart's captions wrote the ends of its range with a point in
    // every language.
    QTest::newRow("decimals in German") << "de" << "X:2;$L m;$H m" << 1 << QStringList({ "-10,0 m", "300,0 m" })
                                        << QStringList();
    QTest::newRow("text around the lists") << "C" << "Chart: X:1;Time; and Y:1;Up" << 0 << QStringList { "Time" }
                                           << QStringList { "Up" };
    QTest::newRow("unknown pair adds nothing") << "C" << "X:1;a$Qb$" << 0 << QStringList { "ab" } << QStringList();
    QTest::newRow("no colon ends") << "C" << "X:1;One;Yes:1;Two" << 0 << QStringList { "One" } << QStringList();
    QTest::newRow("count not a digit") << "C" << "X:x;One" << 0 << QStringList() << QStringList();
    QTest::newRow("count without a semicolon") << "C" << "Y:1One" << 0 << QStringList() << QStringList();
    QTest::newRow("none") << "C" << "Altitude and climb" << 0 << QStringList() << QStringList();
}

void TestWidgetMorlinkConfig::chartCaptions()
{
    QFETCH(QString, language);
    QFETCH(QString, text);
    QFETCH(int, decimals);
    QFETCH(QStringList, x);
    QFETCH(QStringList, y);
    const QLocale before;
    QLocale::setDefault(QLocale(language));
    const auto restore = qScopeGuard([&before] { QLocale::setDefault(before); });
    Q_INIT_RESOURCE(devicewindows);
    QQmlEngine engine;
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:///Qml/Qml/MorChart.qml")));
    std::unique_ptr<QObject> chart(component.create());
    QVERIFY2(chart, qPrintable(component.errorString()));
    chart->setProperty("pMin", -100);
    chart->setProperty("pMax", 3000);
    chart->setProperty("pDecimals", decimals);
    QVariant lists;
    QVERIFY(QMetaObject::invokeMethod(
        chart.get(), "captions", Q_RETURN_ARG(QVariant, lists), Q_ARG(QVariant, text)));
    const QVariantMap captions = lists.value<QJSValue>().toVariant().toMap();
    QCOMPARE(captions.value("X").toStringList(), x);
    QCOMPARE(captions.value("Y").toStringList(), y);
}

void TestWidgetMorlinkConfig::viewTexts_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QVariantMap>("properties");
    QTest::addColumn<QString>("shown");
    QTest::newRow("time") << "MorTime.qml" << QVariantMap { { "pValue", 3725 } } << "1:2:5";
    QTest::newRow("time without hours") << "MorTime.qml" << QVariantMap { { "pValue", 90 } } << "0:1:30";
    QTest::newRow("channel being chosen") << "MorChannel.qml" << QVariantMap { { "pValue", -1 } } << "...";
    QTest::newRow("no channel") << "MorChannel.qml" << QVariantMap { { "pValue", 0 } } << "N/A";
    QTest::newRow("channel") << "MorChannel.qml" << QVariantMap { { "pValue", 5 } } << "Ch. 5";
    QTest::newRow("forward link") << "MorLink.qml" << QVariantMap { { "pText", "Next >>" } } << "Next";
    QTest::newRow("back link") << "MorLink.qml" << QVariantMap { { "pText", "<< Back " } } << "Back";
    QTest::newRow("last arrow counts") << "MorLink.qml" << QVariantMap { { "pText", "A >> B" } } << "A";
    QTest::newRow("plain link") << "MorLink.qml" << QVariantMap { { "pText", " Plain " } } << "Plain";
    QTest::newRow("read-only number")
        << "MorInt.qml"
        << QVariantMap { { "pValue", 1234 }, { "pDecimals", 2 }, { "pText", "V" }, { "pReadOnly", true } }
        << "12.34 V";
    // Texts of a device's definition are shown as written: markup in them is
    // neither laid out nor followed.
    const QString markup = QStringLiteral("<b>Gain</b> <a href=\"x\">up</a>");
    QTest::newRow("label with markup") << "MorLabel.qml" << QVariantMap { { "pText", markup } } << markup;
    QTest::newRow("page title with markup") << "MorPage.qml" << QVariantMap { { "pTitle", markup } } << markup;
    QTest::newRow("link with markup") << "MorLink.qml" << QVariantMap { { "pText", markup } } << markup;
    QTest::newRow("forward link with markup")
        << "MorLink.qml" << QVariantMap { { "pText", markup + " >>" } } << markup;
    QTest::newRow("command with markup") << "MorCommand.qml" << QVariantMap { { "pText", markup } } << markup;
    QTest::newRow("unit with markup")
        << "MorInt.qml" << QVariantMap { { "pValue", 5 }, { "pText", "<i>dB</i>" }, { "pReadOnly", true } }
        << "5 <i>dB</i>";
}

void TestWidgetMorlinkConfig::viewTexts()
{
    QFETCH(QString, file);
    QFETCH(QVariantMap, properties);
    QFETCH(QString, shown);
    Q_INIT_RESOURCE(devicewindows);
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("MainWindow"), nullptr);
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:///Qml/Qml/") + file));
    std::unique_ptr<QObject> view(component.createWithInitialProperties(properties));
    QVERIFY2(view, qPrintable(component.errorString()));
    // As wide as a page of the window.
    qobject_cast<QQuickItem*>(view.get())->setSize(QSizeF(640, 400));
    auto* text = view->findChild<QQuickItem*>(QStringLiteral("shown"));
    QVERIFY(text);
    QCOMPARE(text->property("text").toString(), shown);
    QVERIFY(laidOutAsWritten(text));
}

// From the spin box to the device's register, as a user would.
void TestWidgetMorlinkConfig::spinBoxWritesTheRegister()
{
    QVERIFY(open());
    QVERIFY(waitFor([&] { return loaded(); }));
    QObject* climb = viewOf(1, QStringLiteral("MorInt"), 1);
    auto* spin = climb->findChild<QQuickItem*>(QStringLiteral("spinBox"));
    QVERIFY(spin);
    QCOMPARE(spin->property("value").toDouble(), 1.5);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QQuickWidget* view = window->quickView();
    const QPoint centre = spin->mapToScene(QPointF(10, spin->height() / 2)).toPoint();
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, centre);
    QVERIFY(waitFor([&] { return spin->hasActiveFocus(); }, 2000));
    QTest::keyClick(view, Qt::Key_Up);
    QCOMPARE(climb->property("pValue").toInt(), 151);
    QVERIFY(waitFor([&] { return fixture->bus->registers(VarioId, 16, 2) == QByteArray::fromHex("9700"); }));

    // Beyond the maximum (5.00): red, and nothing is written.
    const int writes = writesAt(16);
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(view, QStringLiteral("600"));
    QVERIFY(climb->property("outOfRange").toBool());
    QCOMPARE(climb->property("pValue").toInt(), 151);
    QTest::keyClick(view, Qt::Key_Return);
    QVERIFY(!climb->property("outOfRange").toBool());
    QCOMPARE(spin->property("value").toDouble(), 1.51);
    QVERIFY(waitFor([&] { return loaded(); }));
    QCOMPARE(writesAt(16), writes);
    QCOMPARE(fixture->bus->registers(VarioId, 16, 2), QByteArray::fromHex("9700"));
}

void TestWidgetMorlinkConfig::choiceHidesWhatItRules()
{
    QVERIFY(open());
    QVERIFY(waitFor([&] { return loaded(); }));
    QObject* tone = viewOf(1, QStringLiteral("MorSelect"), 3);
    QObject* volume = viewOf(1, QStringLiteral("MorInt"), 4);
    QVERIFY(volume->property("visible").toBool());
    auto* combo = tone->findChild<QQuickItem*>(QStringLiteral("comboBox"));
    // The box may pick its first entry again for a moment
    // (choiceKeptWhenTheBoxIsGivenItsChoicesAgain).
    QVERIFY(waitFor([&] { return combo->property("currentText").toString() == QLatin1String("Beep"); }));
    QVERIFY(QMetaObject::invokeMethod(combo, "activated", Q_ARG(int, 0)));
    // Volume means nothing while the tone is off.
    QVERIFY(!volume->property("visible").toBool());
    QVERIFY(waitFor([&] { return fixture->bus->registers(VarioId, 20, 1) == QByteArray::fromHex("00"); }));
    // The units hide the pressure unless metric.
    QObject* units = viewOf(1, QStringLiteral("MorSelect"), 12);
    QVERIFY(QMetaObject::invokeMethod(
        units->findChild<QQuickItem*>(QStringLiteral("comboBox")), "activated", Q_ARG(int, 1)));
    QVERIFY(!viewOf(1, QStringLiteral("MorInt"), 6)->property("visible").toBool());
    QVERIFY(waitFor([&] { return fixture->bus->registers(VarioId, 41, 1) == QByteArray::fromHex("01"); }));
}

// Fault: a report of the device's old value that crossed the user's change
// took the change out of the window's copy, and the next page handed that
// copy to the worker, which then stopped writing the change.
void TestWidgetMorlinkConfig::changeOutlivesAnOlderReport()
{
    QVERIFY(open());
    QVERIFY(waitFor([&] { return loaded(); }));
    // The device does not take the change for now, so the worker keeps sending it.
    fixture->bus->call([](BusSimulator& bus) { bus.ignoreWrites(1 << 30); });
    QObject* climb = viewOf(1, QStringLiteral("MorInt"), 1);
    climb->findChild<QQuickItem*>(QStringLiteral("spinBox"))->setProperty("value", 2.5);
    QCOMPARE(climb->property("pValue").toInt(), 250);
    QVERIFY(waitFor([&] { return writesAt(16) >= 1; }));
    DevParamMap old = *window->definition().findParam(1);
    old.storeBytes(150);
    old.set(DevParamMap::WriteRequested, false);
    old.set(DevParamMap::Changed);
    emit fixture->serial->worker()->MorlinkValuesLoaded({ old });
    QCoreApplication::sendPostedEvents(window, QEvent::MetaCall);
    QCOMPARE(climb->property("pValue").toInt(), 250);
    QVERIFY(window->definition().findParam(1)->has(DevParamMap::WriteRequested));

    activate(views(1).at(13));
    QVERIFY(waitFor([&] { return loaded() && views(2).size() == 10; }));
    fixture->bus->call([](BusSimulator& bus) { bus.ignoreWrites(0); });
    QVERIFY(waitFor([&] { return fixture->bus->registers(VarioId, 16, 2) == QByteArray::fromHex("FA00"); }));
    QVERIFY(waitFor([&] { return !window->definition().findParam(1)->has(DevParamMap::WriteRequested); }));
    QCOMPARE(window->definition().findParam(1)->intValue(), 250);
}

// Fault: values the device never delivered showed as 0, and could be
// changed and written back.
void TestWidgetMorlinkConfig::unreadableValues()
{
    QVERIFY(fixture->openWindow(SampleBus::vario(), [](BusSimulator& bus) {
        bus.setUnreadable(VarioId, 21, true);
        bus.setUnreadable(VarioId, 40, true);
    }));
    window = fixture->window;
    QVERIFY(waitFor([&] { return loaded(); }));
    const auto shown = [](QObject* view) {
        auto* text = view ? view->findChild<QQuickItem*>(QStringLiteral("shown")) : nullptr;
        return text && text->isVisible() ? text->property("text").toString() : QString();
    };
    QObject* volume = viewOf(1, QStringLiteral("MorInt"), 4);
    QObject* beep = viewOf(1, QStringLiteral("MorButton"), 5);
    QObject* channel = viewOf(1, QStringLiteral("MorChannel"), 11);
    QObject* units = viewOf(1, QStringLiteral("MorSelect"), 12);
    for (QObject* view : { volume, beep, channel, units })
        QVERIFY2(waitFor([&] { return shown(view) == QLatin1String("read failed"); }), qPrintable(typeOf(view)));
    QVERIFY(!volume->findChild<QQuickItem*>(QStringLiteral("spinBox"))->isVisible());
    QVERIFY(!units->findChild<QQuickItem*>(QStringLiteral("comboBox"))->isVisible());
    QCOMPARE(shown(viewOf(1, QStringLiteral("MorInt"), 2)), QString());

    // None of them is written; a value that was read still is.
    window->writeParam(4, 3);
    window->writeBit(5, 0, true);
    window->writeParam(12, 1);
    window->writeParam(1, 151);
    QVERIFY(waitFor([&] { return fixture->bus->registers(VarioId, 16, 2) == QByteArray::fromHex("9700"); }));
    QVERIFY(waitFor([&] { return loaded(); }));
    for (quint16 address : { 21, 22, 41 })
        QCOMPARE(writesAt(address), 0);
}

// Fault: a list showed its first choice, not the value's, once its box was
// given its choices again, which Qt Quick may do at any time after the page
// is shown: "Off" for a device that held "Beep", until the page was shown
// anew (choiceHidesWhatItRules saw it under load).
void TestWidgetMorlinkConfig::choiceKeptWhenTheBoxIsGivenItsChoicesAgain()
{
    Q_INIT_RESOURCE(devicewindows);
    QQmlEngine engine;
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:///Qml/Qml/MorSelect.qml")));
    const auto choice = [](const char* text, int value) {
        return QVariantMap { { QStringLiteral("text"), QString::fromLatin1(text) },
            { QStringLiteral("value"), value } };
    };
    const QVariantList choices { choice("Off", 0), choice("Beep", 1), choice("Continuous", 2) };
    std::unique_ptr<QObject> select(component.createWithInitialProperties(
        { { QStringLiteral("pKeyValues"), choices }, { QStringLiteral("pValue"), 1 } }));
    QVERIFY2(select, qPrintable(component.errorString()));
    auto* combo = select->findChild<QQuickItem*>(QStringLiteral("comboBox"));
    QVERIFY(combo);
    QTRY_COMPARE(combo->property("currentText").toString(), QStringLiteral("Beep"));
    select->setProperty("pKeyValues", choices);
    QTRY_COMPARE(combo->property("currentText").toString(), QStringLiteral("Beep"));
    QCOMPARE(select->property("pValue").toInt(), 1);
}

void TestWidgetMorlinkConfig::singleWriteKeepsThePage()
{
    QVERIFY(open());
    QVERIFY(waitFor([&] { return loaded(); }));
    window->writeBit(5, 0, false);
    QVERIFY(QMetaObject::invokeMethod(window, "serialPercentage", Q_ARG(int, 40)));
    QVERIFY(loaded());
    QVERIFY(waitFor([&] { return fixture->bus->registers(VarioId, 22, 1) == QByteArray::fromHex("00"); }));
    QVERIFY(QMetaObject::invokeMethod(window, "serialPercentage", Q_ARG(int, 100)));
    // Progress without a write of the window's own shows the loading display.
    QVERIFY(QMetaObject::invokeMethod(window, "serialPercentage", Q_ARG(int, 40)));
    QVERIFY(!loaded());
    QCOMPARE(window->rootObject()->property("percentLoaded").toInt(), 40);
    QVERIFY(QMetaObject::invokeMethod(window, "serialPercentage", Q_ARG(int, 100)));
    QVERIFY(loaded());

    // Bits are set and cleared in the value held; a whole value is 0 or 1.
    window->writeBit(5, 3, true);
    QCOMPARE(window->definition().findParam(5)->intValue(), 8);
    window->writeBit(5, 34, true);
    QCOMPARE(window->definition().findParam(5)->intValue(), 8 | 4);
    window->writeBit(5, -1, true);
    QCOMPARE(window->definition().findParam(5)->intValue(), 1);
    QVERIFY(waitFor([&] { return fixture->bus->registers(VarioId, 22, 1) == QByteArray::fromHex("01"); }));
    // Fault mended: a float parameter takes the number, not its bits.
    window->writeParam(6, 998);
    QCOMPARE(window->definition().findParam(6)->floatValue(), 998.0f);
    QVERIFY(waitFor([&] { return fixture->bus->registers(VarioId, 24, 4) == QByteArray::fromHex("00807944"); }));
    QVERIFY(waitFor([&] { return loaded(); }));
    QVERIFY(QMetaObject::invokeMethod(window, "serialPercentage", Q_ARG(int, 100)));
    // A parameter the definition lacks sends nothing, so no write of the
    // window's own holds the progress back from the page.
    window->writeParam(77, 1);
    QVERIFY(QMetaObject::invokeMethod(window, "serialPercentage", Q_ARG(int, 40)));
    QVERIFY(!loaded());
    QVERIFY(QMetaObject::invokeMethod(window, "serialPercentage", Q_ARG(int, 100)));
}

void TestWidgetMorlinkConfig::pageStack()
{
    QVERIFY(open(pagesDevice()));
    QVERIFY(waitFor([&] { return loaded(); }));
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    window->quickView()->setFocus();
    QObject* pageStack = window->rootObject()->findChild<QObject*>(QStringLiteral("pageStack"));
    QVERIFY(waitFor([&] { return pageStack->property("activeFocus").toBool(); }, 2000));
    const auto stack = [&] {
        QList<int> ids;
        for (const WidgetMorlinkConfig::PageStackEntry& entry : window->pages())
            ids << entry.pageId;
        return ids;
    };
    QCOMPARE(stack(), QList<int> { 1 });
    // Escape on the first page changes nothing.
    QTest::keyClick(window->quickView(), Qt::Key_Escape);
    QCOMPARE(stack(), QList<int> { 1 });
    // The same page again reloads it without a new entry.
    window->goToPage(1, QString(), -1, 0);
    QCOMPARE(stack(), QList<int> { 1 });

    activate(views(1).at(0));
    QCOMPARE(stack(), QList<int>({ 1, 3 }));
    QCOMPARE(window->rootObject()->property("currentPage").toInt(), 3);
    QCOMPARE(window->definition().name.text(), "Setup");
    // A link back to the page below pops instead of pushing; so does 255.
    window->goToPage(1, QString(), -1, 0);
    QCOMPARE(stack(), QList<int> { 1 });
    window->goToPage(3, QString(), -1, 0);
    window->goToPage(255, QString(), -1, 0);
    QCOMPARE(stack(), QList<int> { 1 });
    QCOMPARE(window->rootObject()->property("currentPage").toInt(), 1);
    // A page given by another file takes that file; the next one inherits it.
    window->goToPage(3, QStringLiteral("Pages"), -1, 0);
    QCOMPARE(QByteArray(window->pages().last().file), QByteArray("Pages"));
    window->goToPage(7, QString(), -1, 0);
    QCOMPARE(QByteArray(window->pages().last().file), QByteArray("Pages"));
    // Once the pages have moved, Escape goes back one.
    QVERIFY(waitFor([&] { return pageStack->property("activeFocus").toBool(); }));
    QTest::keyClick(window->quickView(), Qt::Key_Escape);
    QCOMPARE(stack(), QList<int>({ 1, 3 }));
    QVERIFY(waitFor([&] { return window->rootObject()->property("currentPage").toInt() == 3; }));
}

// Rows share 310 units among their items; an item left with less than 10
// units to the row's end takes them too.
void TestWidgetMorlinkConfig::rowWidths()
{
    QVERIFY(open(pagesDevice()));
    window->goToPage(5, QString(), -1, 0);
    const QList<QObject*> rows = views(5);
    QCOMPARE(rows.size(), 12);
    QStringList widths;
    for (QObject* view : rows)
        widths << QString::number(view->property("pWidth").toDouble(), 'f', 2);
    QCOMPARE(widths.join(QLatin1Char(' ')),
        QStringLiteral("-1.00 103.33 103.33 103.33 -1.00 200.00 110.00 -1.00 150.00 160.00 -1.00 100.00"));
    // Items of a row go into it; after a row of none, into the page.
    auto* firstRow = qobject_cast<QQuickItem*>(rows.at(0));
    QCOMPARE(qobject_cast<QQuickItem*>(rows.at(1))->parentItem(), firstRow->property("row").value<QQuickItem*>());
    auto* lastRow = qobject_cast<QQuickItem*>(rows.at(10));
    QCOMPARE(qobject_cast<QQuickItem*>(rows.at(11))->parentItem(), lastRow->parentItem());
}

// The page about the device lives in a file that both device kinds share.
void TestWidgetMorlinkConfig::linkToAnotherFile()
{
    QVERIFY(open());
    QVERIFY(waitFor([&] { return loaded(); }));
    activate(views(1).at(14));
    QCOMPARE(window->pages().size(), 2);
    QCOMPARE(window->pages().last().pageId, 200);
    QCOMPARE(QByteArray(window->pages().last().file), QByteArray("MCommon"));
    QCOMPARE(window->definition().name.text(), "About");
    QCOMPARE(views(200).at(1)->property("shown").toString(), QStringLiteral("Firmware 2.10"));
    // The device's values stay while its pages are elsewhere.
    QVERIFY(window->definition().findParam(1)->has(DevParamMap::Loaded));
    activate(views(200).at(3));
    QCOMPARE(window->pages().size(), 1);
    QCOMPARE(window->definition().name.text(), "Vario");
}

void TestWidgetMorlinkConfig::wizard()
{
    QVERIFY(open(pagesDevice()));
    QVERIFY(waitFor([&] { return loaded(); }));
    const auto stack = [&] {
        QList<int> ids;
        for (const WidgetMorlinkConfig::PageStackEntry& entry : window->pages())
            ids << entry.pageId;
        return ids;
    };
    activate(views(1).at(0));
    activate(views(3).at(0));
    QCOMPARE(window->wizardStart(), 3);
    activate(views(7).at(0));
    activate(views(8).at(0));
    QCOMPARE(stack(), QList<int>({ 1, 3, 7, 8, 9 }));
    activate(views(9).at(0));
    QCOMPARE(stack(), QList<int>({ 1, 3 }));
    QCOMPARE(window->wizardStart(), 0);

    // Back onto the page the wizard started from ends it and starts the
    // device's cycle again: the values are read anew.
    activate(views(3).at(0));
    QVERIFY(waitFor([&] { return loaded(); }));
    QVERIFY(window->definition().findParam(1)->has(DevParamMap::Loaded));
    window->goBackPage();
    QCOMPARE(stack(), QList<int>({ 1, 3 }));
    QCOMPARE(window->wizardStart(), 0);
    QVERIFY(!window->definition().findParam(1)->has(DevParamMap::Loaded));
    QVERIFY(waitFor([&] { return window->definition().findParam(1)->has(DevParamMap::Loaded); }));
}

void TestWidgetMorlinkConfig::commandAsksFirst()
{
    QVERIFY(open());
    QVERIFY(waitFor([&] { return loaded(); }));
    QObject* reset = views(1).at(15);
    fixture->prompts.queue(false);
    activate(reset);
    QCOMPARE(fixture->prompts.asked.size(), 1);
    QCOMPARE(fixture->prompts.asked.first().kind, UserPrompt::Question);
    QCOMPARE(fixture->prompts.asked.first().title, QStringLiteral("MVario :: Morlink"));
    // Fault mended: the question read "Execude".
    QCOMPARE(fixture->prompts.asked.first().text, QStringLiteral("<b>Execute command?</b><p>- Reset all settings?</p>"));
    QCOMPARE(window->pending().state, 0);

    fixture->prompts.queue(true);
    activate(reset);
    QCOMPARE(window->pending().state, WidgetMorlinkConfig::PendingCommand::Pending);
    QCOMPARE(window->pending().meaning, int(DevPageItem::Reset));
    // The device confirms; the reset reads the device again from scratch.
    QVERIFY(waitFor([&] { return window->pending().state == 0; }));
    QCOMPARE(fixture->bus->registers(VarioId, 256, 1), QByteArray::fromHex("01"));
    QCOMPARE(window->pages().size(), 1);
    QVERIFY(waitFor([&] { return loaded(); }));

    // A confirmation of another address, or with nothing pending, changes nothing.
    QVERIFY(QMetaObject::invokeMethod(window, "MorlinkCommandConfirmed", Q_ARG(int, 256)));
    QCOMPARE(window->pages().size(), 1);
}

void TestWidgetMorlinkConfig::commandRetries()
{
    QVERIFY(open());
    QVERIFY(waitFor([&] { return loaded(); }));
    // Without an active device the worker refuses every command.
    QVERIFY(QMetaObject::invokeMethod(fixture->serial->worker(), "setActiveDevice", Qt::BlockingQueuedConnection,
        Q_ARG(DeviceSettings, DeviceSettings())));
    fixture->prompts.queue(true);
    QElapsedTimer clock;
    clock.start();
    window->executeCommand(2, 5, 0, 0, -1);
    QVERIFY(waitFor([&] { return !fixture->prompts.asked.isEmpty(); }, 5000));
    QVERIFY(clock.elapsed() >= 10 * WidgetMorlinkConfig::CommandRetryMs);
    QCOMPARE(fixture->prompts.asked.first().title, QStringLiteral("Device error"));
    QCOMPARE(fixture->prompts.asked.first().text, QStringLiteral("Error executing command"));
    QCOMPARE(messages(QStringLiteral("Retries ")).size(), 10);
    QVERIFY(messages(QStringLiteral("Retries ")).last().endsWith(QLatin1String("Retries  10")));
    QCOMPARE(window->pending().state, 0);
    QVERIFY(window->isVisible());
}

void TestWidgetMorlinkConfig::commandRecoversOnRetry()
{
    QVERIFY(open());
    QVERIFY(waitFor([&] { return loaded(); }));
    QVERIFY(QMetaObject::invokeMethod(fixture->serial->worker(), "setActiveDevice", Qt::BlockingQueuedConnection,
        Q_ARG(DeviceSettings, DeviceSettings())));
    fixture->prompts.queue(true);
    window->executeCommand(1, 1, 0, 2, -1);
    QCOMPARE(fixture->prompts.asked.size(), 1);
    QVERIFY(waitFor([&] { return !messages(QStringLiteral("Retries ")).isEmpty(); }));
    QVERIFY(QMetaObject::invokeMethod(fixture->serial->worker(), "setActiveDevice", Qt::QueuedConnection,
        Q_ARG(DeviceSettings, window->definition())));
    // Asked only before the first try; confirmed, the command moves to its page.
    QVERIFY(waitFor([&] { return window->pages().size() == 2; }));
    QCOMPARE(window->pages().last().pageId, 2);
    QCOMPARE(fixture->prompts.asked.size(), 1);
}

void TestWidgetMorlinkConfig::firmwareWarning_data()
{
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<QString>("warning");
    QTest::newRow("newer") << 2 << 10 << QString();
    QTest::newRow("equal") << 2 << 0 << QString();
    QTest::newRow("older minor") << 1 << 5
                                 << "Please update your device <ul><li>MVario Version 1.05 <i>(Required 2.00)</i></li></ul>";
}

void TestWidgetMorlinkConfig::firmwareWarning()
{
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(QString, warning);
    SimulatedDevice device = SampleBus::vario();
    device.versionMajor = quint8(major);
    device.versionMinor = quint8(minor);
    if (!warning.isEmpty())
        fixture->prompts.queue(true);
    QVERIFY(open(device));
    QVERIFY(waitFor([&] { return loaded(); }));
    window->goToPage(2, QString(), -1, 0);
    QCOMPARE(fixture->prompts.asked.size(), warning.isEmpty() ? 0 : 1);
    if (!warning.isEmpty()) {
        QCOMPARE(fixture->prompts.asked.first().kind, UserPrompt::Information);
        QCOMPARE(fixture->prompts.asked.first().title, QStringLiteral("Device information"));
        QCOMPARE(fixture->prompts.asked.first().text, warning);
    }
}

void TestWidgetMorlinkConfig::exportAndImport()
{
    QVERIFY(open());
    QVERIFY(waitFor([&] { return loaded(); }));
    QObject* exportLink = window->rootObject()->findChild<QObject*>(QStringLiteral("exportLink"));
    QObject* importLink = window->rootObject()->findChild<QObject*>(QStringLiteral("importLink"));
    QVERIFY(exportLink && importLink);
    QVERIFY(exportLink->property("enabled").toBool());

    const QString path = folder.filePath(QStringLiteral("settings.jsn"));
    fixture->prompts.queue(true, path);
    activate(exportLink);
    QCOMPARE(fixture->prompts.asked.last().title, QStringLiteral("Open Morlink for export"));
    QByteArray text = readFile(path);
    QVERIFY2(text.contains("\"Name\":\"Vario\",\"Data\":[[16,150],[18,-200],"), text.constData());

    // Loaded again with a changed climb threshold: shown at once, then written.
    QVERIFY(writeFile(path, text.replace("[16,150]", "[16,250]")));
    fixture->prompts.queue(true, path);
    activate(importLink);
    QCOMPARE(fixture->prompts.asked.last().title, QStringLiteral("Open Morlink exported data"));
    QCOMPARE(viewOf(1, QStringLiteral("MorInt"), 1)->property("pValue").toInt(), 250);
    QVERIFY(waitFor([&] { return fixture->bus->registers(VarioId, 16, 2) == QByteArray::fromHex("FA00"); }));
    QVERIFY(waitFor([&] { return loaded(); }));
    // The import's writes go out in more than one request: all of them have been answered.
    QVERIFY(waitFor([&] { return !writePending(); }));

    // A file that is no configuration: said so, nothing written.
    QVERIFY(writeFile(path, "[1, 2]"));
    const int writes = fixture->bus->writes().size();
    fixture->prompts.queue(true, path);
    fixture->prompts.queue(true);
    activate(importLink);
    QCOMPARE(fixture->prompts.asked.last().kind, UserPrompt::Critical);
    QVERIFY(fixture->prompts.asked.last().text.contains(path));
    QCOMPARE(fixture->bus->writes().size(), writes);
}

void TestWidgetMorlinkConfig::statusBanner()
{
    QVERIFY(open());
    window->setStatusMessage(QStringLiteral("Battery low"));
    QCOMPARE(window->rootObject()->property("statusMsg").toString(), QStringLiteral("Battery low"));
    // A device's message that looks like markup is shown as written.
    const QString markup = QStringLiteral("<b>Battery</b> <a href=\"x\">low</a>");
    window->setStatusMessage(markup);
    auto* banner = window->rootObject()->findChild<QQuickItem*>(QStringLiteral("statusText"));
    QVERIFY(banner);
    QCOMPARE(banner->property("text").toString(), markup);
    QVERIFY(laidOutAsWritten(banner));
}

void TestWidgetMorlinkConfig::deviceLost()
{
    QVERIFY(open());
    QVERIFY(waitFor([&] { return loaded(); }));
    QVERIFY(fixture->losesTheDevice());
    QCOMPARE(messages(QStringLiteral("voltrim.devicewindows: Close")).size(), 1);
}

void TestWidgetMorlinkConfig::definitionMissing_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("plain") << QByteArray("Root");
    // The device names itself: markup in its name is shown as written.
    QTest::newRow("markup") << QByteArray("<b>Ro</b>&lt;ot");
}

// Fault mended: a device error while a question or a file dialog was open
// deleted the window inside the prompt's event loop, under the prompt and
// under the command, import or export that waited for the answer.
void TestWidgetMorlinkConfig::deviceErrorWhilePrompted_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("view"); // the object name of the view that asks, or the command's index
    QTest::newRow("command question") << int(UserPrompt::Question) << QString();
    QTest::newRow("import") << int(UserPrompt::OpenFile) << QStringLiteral("importLink");
    QTest::newRow("export") << int(UserPrompt::SaveFile) << QStringLiteral("exportLink");
}

void TestWidgetMorlinkConfig::deviceErrorWhilePrompted()
{
    QFETCH(int, kind);
    QFETCH(QString, view);
    QVERIFY(open());
    QVERIFY(waitFor([&] { return loaded(); }));
    const QString path = folder.filePath(QStringLiteral("prompted.jsn"));
    QCOMPARE(window->definition().exportJson(path, QStringLiteral("Vario")), Error::Ok);
    // The reset command asks first.
    QObject* asking = view.isEmpty() ? views(1).at(15) : window->rootObject()->findChild<QObject*>(view);

    QCOMPARE(fixture->failDeviceWhileAsked(UserPrompt::Kind(kind), path, [&] { activate(asking); }), QString());
}

// Fault mended: without its port the window waited at "Loading 0%" for good.
void TestWidgetMorlinkConfig::portLost_data()
{
    QTest::addColumn<bool>("whileLoading");
    QTest::newRow("while loading") << true;
    QTest::newRow("before opening") << false;
}

void TestWidgetMorlinkConfig::portLost()
{
    QFETCH(bool, whileLoading);
    QVERIFY(fixture->startBus(SampleBus::vario()));
    SerialPortWrapper* worker = fixture->serial->worker();
    if (whileLoading) {
        // The window hands its device to the worker, and the line goes, before the worker reads anything.
        whileThreadHeld(worker, [&] {
            QVERIFY(fixture->showWindow(SampleBus::vario()));
            fixture->losePort();
        });
    } else {
        fixture->losePort();
        QVERIFY(waitFor([&] { return !worker->isPortOpen(); }));
        QVERIFY(fixture->showWindow(SampleBus::vario()));
    }
    window = fixture->window;
    QVERIFY(window && window->rootObject());
    QVERIFY(!loaded());
    QVERIFY(waitFor([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return window.isNull();
    }));
    // Fault: a second box, over the main window's box about the port, said
    // the same once more. The worker's error names the port for that box.
    QCOMPARE(fixture->prompts.asked.size(), 0);
    QVERIFY2(worker->lastError().contains(QStringLiteral("was closed or unplugged")), qPrintable(worker->lastError()));
}

void TestWidgetMorlinkConfig::definitionMissing()
{
    QFETCH(QByteArray, name);
    SimulatedDevice device = SampleBus::root();
    device.name = name;
    fixture->prompts.queue(true);
    QVERIFY(!open(device));
    QCOMPARE(fixture->prompts.asked.size(), 1);
    QCOMPARE(fixture->prompts.asked.first().title, QStringLiteral("Error"));
    QCOMPARE(fixture->prompts.asked.first().shown(),
        QStringLiteral("Error loading device configuration file: ") + QString::fromLatin1(name));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window.isNull());
}

QTEST_MAIN(TestWidgetMorlinkConfig)
#include "tst_widgetmorlinkconfig.moc"
