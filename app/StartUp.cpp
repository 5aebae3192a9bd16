#include "app/StartUp.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <QTranslator>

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
