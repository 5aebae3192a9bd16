// The program as a test runs it unattended: prompts are printed and declined
// instead of waiting for a person, the log opened from the command line is
// played to its end and the window is closed.

#include "app/MainWindow.h"
#include "app/StartUp.h"
#include "core/AppConfig.h"
#include "framework/UserPrompt.h"
#include "framework/WidgetManager.h"

#include <QAction>
#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

void testReport(const QString& line)
{
    std::fprintf(stderr, "voltrim-test: %s\n", qUtf8Printable(line));
    std::fflush(stderr);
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
    // The update check a while after the start reaches no server beyond this machine.
    AppConfig::instance().updateServer = QStringLiteral("http://127.0.0.1:9/");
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
    declinePromptsForTest();
    return runProgram(app, playAndCloseForTest);
}
