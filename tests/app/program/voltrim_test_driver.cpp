// The program as a test runs it unattended: prompts are printed and declined
// instead of waiting for a person, the log opened from the command line is
// played to its end and the window is closed.
//
// With VOLTRIM_TEST_EXPORT naming a folder, the driver instead presses the
// Excel and the CSV export buttons of the layout's data table, answers their
// file prompts with table.xlsx and table.csv in that folder, and closes the
// window.
//
// With VOLTRIM_TEST_UPDATE_SERVER naming an update server, the driver instead
// checks it for a new program version and answers Yes to the questions: the
// program starts the installer's updater and closes. A message box after
// that closes the window too.

#include "app/MainWindow.h"
#include "app/StartUp.h"
#include "core/AppConfig.h"
#include "framework/UserPrompt.h"
#include "framework/WidgetManager.h"
#include "views/DataTableModel.h"
#include "views/WidgetDataTable.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

void testReport(const QString& line)
{
    std::fprintf(stderr, "voltrim-test: %s\n", qUtf8Printable(line));
    std::fflush(stderr);
}

// Save prompts are answered with a file in exportFolder when it is set;
// questions with Yes when yes is set; every other prompt is declined.
void answerPromptsForTest(const QString& exportFolder, bool yes)
{
    UserPrompt::setHandler([exportFolder, yes](const UserPrompt::Request& request) {
        testReport(QStringLiteral("prompt %1 %2 | %3").arg(request.kind).arg(request.title, request.text));
        UserPrompt::Reply reply;
        if (yes) {
            reply.accepted = request.kind == UserPrompt::Question;
            if (!reply.accepted)
                QTimer::singleShot(0, qApp, &QApplication::closeAllWindows);
        }
        if (request.kind == UserPrompt::SaveFile && !exportFolder.isEmpty()) {
            const bool excel = request.text.contains(QLatin1String("*.xlsx"));
            reply.accepted = true;
            reply.text = QDir(exportFolder)
                             .filePath(excel ? QStringLiteral("table.xlsx") : QStringLiteral("table.csv"));
        }
        return reply;
    });
}

void playAndCloseForTest(MainWindow& window)
{
    auto lastTime = std::make_shared<long>(-1);
    // The end of playback hides the time cursor.
    QObject::connect(window.widgetManager(), &WidgetManager::mouseOverTimestampRequest, &window,
        [&window, lastTime](long timestamp, bool) {
            if (timestamp >= 0) {
                *lastTime = timestamp;
            } else if (*lastTime >= 0) {
                testReport(QStringLiteral("played to %1 ms").arg(*lastTime));
                window.close();
            }
        });
    QTimer::singleShot(0, &window, [&window] {
        QAction* play = window.findChild<QAction*>(QStringLiteral("actionPlay_Pause"));
        if (play->isEnabled()) {
            play->trigger();
            return;
        }
        testReport(QStringLiteral("nothing to play"));
        window.close();
    });
}

void pressButton(const QWidget* window, const QString& text)
{
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        if (button->text() == text) {
            button->click();
            return;
        }
    }
    testReport(QStringLiteral("no button %1").arg(text));
}

void exportAndCloseForTest(MainWindow& window)
{
    QTimer::singleShot(0, &window, [&window] {
        const WidgetDataTable* table = window.findChild<WidgetDataTable*>();
        if (!table) {
            testReport(QStringLiteral("no data table"));
        } else {
            const DataTableModel* model = table->tableModel();
            testReport(QStringLiteral("table of %1 rows and %2 columns")
                           .arg(model->rowCount())
                           .arg(model->columnCount()));
            pressButton(table, WidgetDataTable::tr("Export to Excel..."));
            pressButton(table, WidgetDataTable::tr("Export to CSV..."));
            testReport(QStringLiteral("exports done"));
        }
        window.close();
    });
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QString exportFolder = qEnvironmentVariable("VOLTRIM_TEST_EXPORT");
    const QString updateServer = qEnvironmentVariable("VOLTRIM_TEST_UPDATE_SERVER");
    answerPromptsForTest(exportFolder, !updateServer.isEmpty());
    return runProgram(app, [&exportFolder, &updateServer](MainWindow& window) {
        // The update check a while after the start reaches no server beyond this machine.
        AppConfig::instance().updateServer
            = updateServer.isEmpty() ? QStringLiteral("http://127.0.0.1:9/") : updateServer;
        if (!updateServer.isEmpty())
            QTimer::singleShot(0, &window, [&window] {
                window.findChild<QAction*>(QStringLiteral("actionCheck_for_updates"))->trigger();
            });
        else if (exportFolder.isEmpty())
            playAndCloseForTest(window);
        else
            exportAndCloseForTest(window);
    });
}
