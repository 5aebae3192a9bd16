#include "app/MainWindow.h"
#include "app/StartUp.h"
#include "core/AppConfig.h"
#include "core/Logger.h"
#include "framework/UserPrompt.h"
#include "framework/WidgetManager.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLoggingCategory>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

void testReport(const QString& line)
{
    std::fprintf(stderr, "voltrim-test: %s\n", qUtf8Printable(line));
    std::fflush(stderr);
}

// Test-only, with VOLTRIM_TEST_DRIVER set: prompts are printed and declined
// instead of waiting for a person, the open log is played to its end and the
// window is closed, so that a test can run the whole program unattended.
bool testDriven()
{
    return qEnvironmentVariableIsSet("VOLTRIM_TEST_DRIVER");
}

void declinePromptsForTest()
{
    UserPrompt::setHandler([](const UserPrompt::Request& request) {
        testReport(QStringLiteral("prompt %1 %2 | %3").arg(request.kind).arg(request.title, request.text));
        return UserPrompt::Reply();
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

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(app);
    setupLanguage(app, QCoreApplication::arguments());

    // The log and the settings' database live in the data folder, which does
    // not exist on the first start.
    AppConfig::ensureDataFolders();
    appLogger = new Logger(AppConfig::dataFolder() + QDir::separator() + QStringLiteral("Application.log"));
    AppConfig& config = AppConfig::instance();
    config.style = QApplication::style();
    QLoggingCategory::setFilterRules(QStringLiteral("qt.network.ssl.warning=false"));
    applyStyleSheet(app);

    if (testDriven())
        declinePromptsForTest();
    int result = 0;
    {
        MainWindow window;
        const QString log
            = commandLineLogFile(QCoreApplication::arguments(), QCoreApplication::applicationDirPath());
        if (!log.isEmpty())
            window.openLogFile(log);
        window.show();
        if (testDriven())
            playAndCloseForTest(window);

        result = QApplication::exec();
        // Released here, not left to the process's end: the log gets its
        // closing line, and the window goes before the application.
        delete appLogger;
        appLogger = nullptr;
    }
    return result;
}
