/*
 * Writes time-stamped lines to a file that stays open for the logger's whole life. The constructor
 * writes the banner, the static log() reaches the current logger through appLogger, and the
 * destructor withdraws that pointer before it writes the closing line. log() and the destructor
 * take the same mutex, so a logger can't go while a line is being written to it.
 */
#include "core/Logger.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QMutex>
#include <QMutexLocker>
#include <QTextStream>

Logger* appLogger = nullptr;

namespace {
constexpr int bannerWidth = 80;
// Threads that read and write the library log their failures too.
QMutex lineLock;
} // namespace

Logger::Logger(const QString& fileName)
    : file(fileName)
{
    if (!file.open(QIODevice::Append | QIODevice::Text)) {
        error = true;
        return;
    }
    const QString rule(bannerWidth, QLatin1Char('#'));
    QString stampLine = QLatin1Char('#') + QString(bannerWidth - 2, QLatin1Char(' ')) + QLatin1Char('#');
    const QString stamp = timeStamp();
    // The 21 characters of the stamp replace as many blanks from position 2 on, so the line stays
    // 80 wide and keeps its closing #.
    stampLine.replace(2, stamp.size(), stamp);
    if (!writeText(rule + QLatin1Char('\n') + stampLine + QLatin1Char('\n') + rule + QLatin1Char('\n')))
        error = true;
}

Logger::~Logger()
{
    // Other threads may be writing a line: they let go of the log first.
    const QMutexLocker lock(&lineLock);
    // A log() that was waiting for the lock then finds no logger and drops its line.
    if (appLogger == this)
        appLogger = nullptr;
    if (!file.isOpen())
        return;
    writeText(timeStamp() + QStringLiteral(" ... ")
        + QCoreApplication::translate("Logger", "Application exit") + QStringLiteral("\n\n\n"));
    file.close();
}

QString Logger::timeStamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy | hh:mm:ss"));
}

void Logger::log(const QString& category, const QString& message)
{
    QString line = timeStamp();
    if (!category.isEmpty())
        line += QStringLiteral(" | ") + category;
    line += QStringLiteral(" ... ") + message + QLatin1Char('\n');
    // Read under the lock that its destructor takes too.
    const QMutexLocker lock(&lineLock);
    if (!appLogger || !appLogger->file.isOpen())
        return;
    if (!appLogger->writeText(line))
        appLogger->error = true;
}

bool Logger::writeText(const QString& text)
{
    QTextStream stream(&file);
    stream << text;
    stream.flush();
    // stream.flush() only hands the text to the QFile, which has a buffer of its own to empty.
    return stream.status() == QTextStream::Ok && file.flush();
}
