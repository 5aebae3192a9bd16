#pragma once

#include <QObject>

class QSocketNotifier;

// The ordinary requests to end the program that come from outside it: SIGTERM
// (a "kill", a session that ends) and SIGHUP (the terminal or session gone),
// which would otherwise end it at once, without its end routines. While one
// of these lives, each such signal emits requested() once from the event
// loop of the thread that made it, never from within the signal's handling;
// afterwards the signals end the program again.
class EndRequests : public QObject
{
    Q_OBJECT

public:
    explicit EndRequests(QObject* parent = nullptr);
    ~EndRequests() override;
    EndRequests(const EndRequests&) = delete;
    EndRequests& operator=(const EndRequests&) = delete;

signals:
    void requested();

private:
    void readRequests();

    QSocketNotifier* notifier = nullptr;
};
