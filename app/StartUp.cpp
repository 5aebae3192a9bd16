#include "app/StartUp.h"

#include "app/AppServices.h"
#include "app/EndRequests.h"
#include "app/MainWindow.h"
#include "core/AppConfig.h"
#include "core/Logger.h"
#include "framework/UserPrompt.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <QTranslator>

#include <memory>

Q_LOGGING_CATEGORY(lcStartUp, "voltrim.startup")

QString languageCode(const QStringList& arguments, const QString& localeName)
{
    QString code = localeName.left(2);
    for (const QString& argument : arguments) {
        if (argument.startsWith(QLatin1String("-l")))
            code = argument.mid(2, 2);
    }
    return code;
}

void setupLanguage(QApplication& app, const QStringList& arguments)
{
    // The translations live in a resource of this library, which a static
    // build registers only on request.
    Q_INIT_RESOURCE(translations);
    const QString code = languageCode(arguments, QLocale::system().name());
    QLocale::setDefault(QLocale(code));

    auto* qtTranslator = new QTranslator(&app);
    qtTranslator->load(
        QStringLiteral("qt_") + QLocale().name(), QLibraryInfo::location(QLibraryInfo::TranslationsPath));

    auto* translator = new QTranslator(&app);
    const QString file = QStringLiteral("Voltrim_") + code;
    if (!translator->load(QStringLiteral(":/Translations/") + file) && !translator->load(file))
        qCDebug(lcStartUp) << "Error loading language" << file;

    app.installTranslator(qtTranslator);
    app.installTranslator(translator);
}

QString commandLineLogFile(const QStringList& arguments, const QString& programFolder)
{
    static const char* const extensions[] = { ".log", ".kvl", ".nmea", ".txt" };
    for (const QString& argument : arguments) {
        for (const char* extension : extensions) {
            if (argument.endsWith(QLatin1String(extension), Qt::CaseInsensitive))
                return QDir(programFolder).absoluteFilePath(argument);
        }
    }
    return QString();
}

bool applyStyleSheet(QApplication& app)
{
    QFile file(QStringLiteral(":/Data/Resources/Style.css"));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    file.close();
    // The text ends at the first zero byte, if any.
    app.setStyleSheet(
        QString::fromUtf8(bytes.constData(), int(qstrnlen(bytes.constData(), uint(bytes.size())))));
    return true;
}

int runProgram(QApplication& app, const std::function<void(MainWindow&)>& afterShow)
{
    Q_INIT_RESOURCE(app);
    setupLanguage(app, QCoreApplication::arguments());

    // The log and the settings' database live in the data folder, which does
    // not exist on the first start.
    AppConfig::ensureDataFolders();
    // Made before the services, so that it goes after them: the library's
    // last writes and its close are logged, and the closing line is the last.
    const auto applicationLog = std::make_unique<Logger>(
        AppConfig::dataFolder() + QDir::separator() + QStringLiteral("Application.log"));
    appLogger = applicationLog.get();
    // SIGTERM and SIGHUP are heard from here on. One that comes before the
    // window runs, while the start says what failed, say, ends the program
    // as the window's close does once it runs, so that the library and the
    // log are closed as they should be.
    EndRequests ends;
    bool endRequestedEarly = false;
    QMetaObject::Connection early = QObject::connect(&ends, &EndRequests::requested, [&endRequestedEarly] {
        endRequestedEarly = true;
        UserPrompt::setEnding(true);
    });
    AppConfig& config = AppConfig::instance();
    // Released when the run ends, before the application log closes.
    AppServices services;
    config.style = QApplication::style();
    QLoggingCategory::setFilterRules(QStringLiteral("qt.network.ssl.warning=false"));
    applyStyleSheet(app);

    int result = 0;
    {
        MainWindow window;
        const QString log
            = commandLineLogFile(QCoreApplication::arguments(), QCoreApplication::applicationDirPath());
        if (!log.isEmpty())
            window.openLogFile(log);
        window.show();
        QObject::disconnect(early);
        QObject::connect(&ends, &EndRequests::requested, &window, &MainWindow::endRequested);
        if (endRequestedEarly)
            QMetaObject::invokeMethod(&window, &MainWindow::endRequested, Qt::QueuedConnection);
        if (afterShow)
            afterShow(window);

        result = QApplication::exec();
    }
    return result;
}
