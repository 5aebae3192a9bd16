#pragma once

#include <QString>

class QMessageBox;
class QWidget;

// The question a page asks before it cancels its running step. It goes with
// the step: a step that ends while it is open withdraws it, answered No, so
// that whatever the user then clicks cancels nothing and closes no window.
class CancelQuestion
{
public:
    // Asks; true when the user chose Yes while the step still ran.
    bool ask(QWidget* parent, const QString& title, const QString& text);
    // The step has ended: the open question is answered No.
    void withdraw();
    // The step failed or was aborted: the open question is answered Yes, and the window goes.
    void answerYes();

private:
    QMessageBox* open = nullptr;
};
