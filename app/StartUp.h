#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class MainWindow;
class QApplication;

// The steps of the program's start that depend only on the command line and
// the resources: language, translations, style sheet and the log to open.

// The first two letters of the locale name, replaced by what follows the last
// argument that begins with "-l" (at most two characters, possibly none).
QString languageCode(const QStringList& arguments, const QString& localeName);

// Makes the chosen language the default locale and installs Qt's translation
// and the program's (from the resources, else from the working folder) as
// children of the application; both are installed even when nothing loaded.
void setupLanguage(QApplication& app, const QStringList& arguments);

// The first argument ending in ".log", ".kvl", ".nmea" or ".txt" (any letter
// case), taken relative to the program's folder unless absolute; empty when
// there is none.
QString commandLineLogFile(const QStringList& arguments, const QString& programFolder);

// Sets the built-in style sheet "Style.css"; false when the resource is missing.
bool applyStyleSheet(QApplication& app);

// The program's whole run on the given application: language, application
// log, settings and services, style, the main window with the log named on
// the command line, and the event loop, whose result it returns; SIGTERM and
// SIGHUP close the window as its close button does, also when they come
// before it runs. afterShow, when set, gets the window once it is shown.
int runProgram(QApplication& app, const std::function<void(MainWindow&)>& afterShow = {});
