#pragma once

#include <QFile>
#include <QString>

// The application log "Application.log": a banner per start, database set-up
// and upgrade lines, library statements that failed, firmware-updater
// progress and a closing line. Every line reaches the file before log()
// returns, so the log survives a crash; any thread may write one.
class Logger
{
public:
    explicit Logger(const QString& fileName);
    ~Logger();
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    // Appends one line when the process-wide logger exists and its file is open.
    static void log(const QString& category, const QString& message);

    bool hasError() const { return error; }
    bool isOpen() const { return file.isOpen(); }

    static QString timeStamp();

private:
    bool writeText(const QString& text);

    QFile file;
    bool error = false;
};

// The one logger of the process; set by runProgram right after creating it, before
// any other thread runs. A logger that is this one clears it when it goes,
// under the lock that every line takes.
extern Logger* appLogger;
