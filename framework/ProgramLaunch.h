#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

class QObject;

// Every program the windows start outside themselves (the installer's
// updater, the desktop's viewer of a page, the emulator) goes through here,
// so that a test records the launch instead of leaving a program of its own
// running. Without an installed handler the real launch runs.
class ProgramLaunch
{
    Q_DECLARE_TR_FUNCTIONS(ProgramLaunch)

public:
    enum Kind
    {
        Detached, // a program that outlives this one
        Url, // a page handed to the desktop's viewer
        Child // a program that lives as long as its owner
    };

    struct Request
    {
        Kind kind = Detached;
        QString program;
        QStringList arguments;
        QString folder; // the working folder; empty: this program's own
        QUrl url;
    };

    struct Reply
    {
        bool started = false;
        QString error; // why it did not start
    };

    using Handler = std::function<Reply(const Request&)>;

    // Installs the handler that answers every launch; an empty one restores the real launches.
    static void setHandler(Handler handler);

    // Starts the program in folder, detached from this one; false when it did not start.
    static bool startDetached(const QString& program, const QStringList& arguments, const QString& folder);
    // Hands the page to the desktop's viewer; false when none took it.
    static bool openUrl(const QUrl& url);
    // Starts the program as a child that ends with owner; when it does not
    // start, failed gets the reason, in words that name the program, from the
    // event loop.
    static void startChild(QObject* owner, const QString& program, std::function<void(const QString&)> failed);

private:
    static Handler& handler();
    // Why the program did not start, in words that name it.
    static QString startFailure(const QString& program, const QString& systemText);
};
