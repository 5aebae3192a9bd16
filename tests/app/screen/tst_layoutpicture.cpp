#include "tests/app/MainWindowTestTools.h"

#include "app/AppServices.h"
#include "app/WidgetContainer.h"
#include "framework/WidgetManager.h"
#include "library/DialogSaveLayout.h"
#include "views/WidgetGraph.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QWindow>

namespace {

// Generous: a busy machine draws in Mesa's software driver slowly.
constexpr int patience = 20000;

bool isRed(QRgb pixel)
{
    return qRed(pixel) > 150 && qGreen(pixel) < 110 && qBlue(pixel) < 110;
}

bool isBlue(QRgb pixel)
{
    return qBlue(pixel) > 150 && qRed(pixel) < 110 && qGreen(pixel) < 110;
}

QString describe(const QRect& rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

int count(const QImage& image, const QRect& area, bool (*matches)(QRgb))
{
    int found = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            found += matches(image.pixel(x, y)) ? 1 : 0;
    }
    return found;
}

// A native log of one device with two parameters, a rising and a falling one.
QByteArray twoCurves()
{
    QByteArray text = "# Two\n# notes\n000000000;0000700000;0;Dev; \n000000000;0000700000;1;Up;V\n"
                      "000000000;0000700000;2;Down;V\n";
    for (int i = 0; i < 100; ++i) {
        const QByteArray time = QByteArray::number(1 + i * 100).rightJustified(9, '0');
        text += time + ";0000700000;1;1;0;" + QByteArray::number(i) + "\n";
        text += time + ";0000700000;2;1;0;" + QByteArray::number(100 - i) + "\n";
    }
    return text;
}

} // namespace

// Fault: Layout > Save layout drew the whole main window into the preview,
// and the chart, an OpenGL surface, painted its curves into that picture
// instead of its own frame buffer: the chart cell turned white, also when
// the dialog was cancelled, and the preview showed it white. Both show the
// curves now.
class TestLayoutPicture : public QObject
{
    Q_OBJECT

    AppServices services;

private slots:
    void initTestCase() { qputenv("VOLTRIM_NEWS_FEED", ""); }

    void chartKeepsItsCurves()
    {
        forgetSettings();
        PromptRecorder prompts;
        MainWindow window;
        window.setGeometry(QGuiApplication::primaryScreen()->availableGeometry().adjusted(40, 40, -40, -40));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, patience));

        const QString path = dataFile("two.log");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(twoCurves()), qint64(twoCurves().size()));
        file.close();
        window.openLogFile(path);
        for (QDialog* prompt : window.findChildren<QDialog*>())
            delete prompt;

        WidgetGraph* chart = window.rootContainer()->findChild<WidgetGraph*>();
        QVERIFY(chart);
        const TelemetryDataPackage& log = window.telemetryData().package();
        QCOMPARE(log.sensors().size(), 1);
        const TelemetrySensor& device = log.sensors().first();
        // As a click on the chart makes it the window that takes dragged parameters.
        window.widgetManager()->setActiveWidget(chart);
        chart->addData(device.findVar(1));
        chart->addData(device.findVar(2));
        QCOMPARE(chart->renderer().properties.size(), 2);
        chart->renderer().properties[0].color = Qt::red;
        chart->renderer().properties[1].color = Qt::blue;
        chart->renderer().properties[0].lineWidth = 4;
        chart->renderer().properties[1].lineWidth = 4;
        chart->update();

        // What the screen shows of the chart.
        const QRect area(chart->mapTo(&window, QPoint()), chart->size());
        const auto onScreen = [&] {
            return QGuiApplication::primaryScreen()
                ->grabWindow(window.winId(), area.x(), area.y(), area.width(), area.height())
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        };
        const auto showsCurves = [](const QImage& image) {
            return count(image, image.rect(), isRed) > 20 && count(image, image.rect(), isBlue) > 20;
        };
        QTRY_VERIFY_WITH_TIMEOUT(showsCurves(onScreen()), patience);
        QTRY_VERIFY_WITH_TIMEOUT(showsCurves(chart->grabFramebuffer()), patience);
        const QImage before = onScreen();

        action(&window, "actionSave_layout")->trigger();
        auto* dialog = window.findChild<DialogSaveLayout*>();
        QVERIFY(dialog);
        QVERIFY(QTest::qWaitForWindowExposed(dialog, patience));
        const QPixmap preview
            = dialog->findChild<QLabel*>(QStringLiteral("labelImage"))->pixmap(Qt::ReturnByValue);
        QVERIFY(!preview.isNull());
        const QImage picture = preview.toImage().convertToFormat(QImage::Format_RGB32);
        const double scale = double(picture.width()) / window.width();
        const QRect chartInPicture((QRectF(area.topLeft() * scale, area.size() * scale)).toAlignedRect());
        QVERIFY2(count(picture, chartInPicture, isRed) > 3 && count(picture, chartInPicture, isBlue) > 3,
            "the preview shows no curves where the chart is");
        dialog->reject();
        QTRY_VERIFY(!window.findChild<DialogSaveLayout*>());

        // Cancelled: the chart shows what it showed, curves and all, without
        // a resize; the part the dialog covered was drawn anew meanwhile.
        QTRY_VERIFY_WITH_TIMEOUT(onScreen() == before, patience);
        QVERIFY(showsCurves(chart->grabFramebuffer()));
    }

    // Fault: in a scrolled layout the chart reaches past the scroll area's
    // edge, and the preview showed it there, white over the horizontal
    // scroll bar and the status bar's port box. Beyond the scroll area the
    // preview shows what the screen shows.
    void scrolledChartStaysInItsArea()
    {
        forgetSettings();
        PromptRecorder prompts;
        MainWindow window;
        window.setGeometry(100, 100, 500, 330);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, patience));
        // A chart below a cell of its own height, more than the window has room for.
        QCOMPARE(loadText(window,
                     "{\"Main-Container\":{\"Type\":\"Container\",\"Vertical\":1,\"Items\":["
                         + leaf("{\"Type\":\"Sensors\"}") + "," + leaf("{\"Type\":\"Graph\"}")
                         + "],\"Sizes\":[60,400]}}"),
            0);
        WidgetGraph* chart = window.rootContainer()->findChild<WidgetGraph*>();
        QVERIFY(chart);
        QWidget* viewport = window.findChild<QScrollArea*>()->viewport();
        const QRect shown(viewport->mapTo(&window, QPoint()), viewport->size());
        const QRect chartArea(chart->mapTo(&window, QPoint()), chart->size());
        // The part of the chart that the window holds but the scroll area hides.
        const QRect hidden = QRect(
            chartArea.left(), shown.bottom() + 1, chartArea.width(), chartArea.bottom() - shown.bottom())
                                 .intersected(window.rect());
        QVERIFY2(hidden.height() > 20, qPrintable(describe(hidden)));

        const auto onScreen = [&] {
            return QGuiApplication::primaryScreen()
                ->grabWindow(window.winId())
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        };
        // Settled: two grabs alike.
        QTRY_VERIFY_WITH_TIMEOUT(onScreen() == onScreen(), patience);
        const QImage screen = onScreen();
        QCOMPARE(screen.size(), window.size());

        action(&window, "actionSave_layout")->trigger();
        auto* dialog = window.findChild<DialogSaveLayout*>();
        QVERIFY(dialog);
        const QImage preview = dialog->findChild<QLabel*>(QStringLiteral("labelImage"))
                                   ->pixmap(Qt::ReturnByValue)
                                   .toImage()
                                   .convertToFormat(QImage::Format_RGB32);
        dialog->reject();
        // The screen's picture scaled as the preview is.
        const QImage expected = screen.scaled(320, 240, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QCOMPARE(expected.size(), preview.size());
        const double scale = double(preview.width()) / window.width();
        const QRect compared = QRectF(QPointF(hidden.topLeft()) * scale, QSizeF(hidden.size()) * scale)
                                   .toAlignedRect()
                                   .intersected(preview.rect());
        int unlike = 0;
        for (int y = compared.top(); y <= compared.bottom(); ++y) {
            for (int x = compared.left(); x <= compared.right(); ++x) {
                const QRgb a = preview.pixel(x, y);
                const QRgb b = expected.pixel(x, y);
                const int difference = qMax(
                    qMax(qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b))), qAbs(qBlue(a) - qBlue(b)));
                unlike += difference > 4 ? 1 : 0;
            }
        }
        QVERIFY2(unlike * 50 <= compared.width() * compared.height(),
            qPrintable(QStringLiteral("%1 of %2 pixels beyond the scroll area differ from the screen")
                           .arg(unlike)
                           .arg(compared.width() * compared.height())));
    }
};

QTEST_MAIN(TestLayoutPicture)
#include "tst_layoutpicture.moc"
