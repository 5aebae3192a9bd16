/*
 * Shows a Yes/No box and lets other code close it while it is still up. The pointer to the box is
 * set only while ask waits in exec, so withdraw and answerYes do nothing at other times.
 */
#include "wizard/CancelQuestion.h"

#include "framework/MessageBox.h"
#include "framework/UserPrompt.h"

bool CancelQuestion::ask(QWidget* parent, const QString& title, const QString& text)
{
    MessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    open = &box;
    const int answer = UserPrompt::exec(box);
    // The box lives in this call's frame, so the pointer is cleared before the box goes.
    open = nullptr;
    return answer == QMessageBox::Yes;
}

void CancelQuestion::withdraw()
{
    if (open)
        open->done(QMessageBox::No);
}

void CancelQuestion::answerYes()
{
    if (open)
        open->done(QMessageBox::Yes);
}
