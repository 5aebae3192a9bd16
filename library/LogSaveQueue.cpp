#include "library/LogSaveQueue.h"

#include "framework/TransientParent.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QWindow>

LogSaveQueue::LogSaveQueue(QWidget* home)
    : QObject(home)
    , home(home)
{
}

void LogSaveQueue::offer(QDialog* dialog, std::function<void()> show, const QStringList& onlyHere)
{
    connect(dialog, &QDialog::finished, this,
        [this, dialog](int result) { finished(dialog, result == QDialog::Accepted); });
    connect(dialog, &QObject::destroyed, this, [this](QObject* gone) { finished(gone, false); });
    waiting.append({ dialog, std::move(show), onlyHere });
    if (shown) {
        // The unanswered dialog may lie under a modal window that opened
        // after it; the user has to see it to get to the next one.
        bringToFront();
        return;
    }
    showNext();
}

QStringList LogSaveQueue::unsaved() const
{
    QStringList names = shown ? shownOnlyHere : QStringList();
    for (const Waiting& next : waiting) {
        if (next.dialog)
            names += next.onlyHere;
    }
    return names;
}

void LogSaveQueue::bringToFront()
{
    if (!shown)
        return;
    putInFront(shown);
    shown->raise();
    shown->activateWindow();
}

void LogSaveQueue::showNext()
{
    while (!shown && !waiting.isEmpty()) {
        const Waiting next = waiting.takeFirst();
        if (!next.dialog)
            continue;
        shown = next.dialog;
        answering = shown;
        shownOnlyHere = next.onlyHere;
        putInFront(shown);
        next.show();
    }
}

void LogSaveQueue::finished(QObject* dialog, bool saved)
{
    // A dialog closed before its turn goes with its logs; one answered is
    // deleted afterwards.
    if (dialog != answering)
        return;
    if (owner)
        owner->removeEventFilter(this);
    owner = nullptr;
    shown = nullptr;
    answering = nullptr;
    shownOnlyHere.clear();
    emit answered(saved);
    showNext();
}

void LogSaveQueue::putInFront(QDialog* dialog)
{
    QWidget* modal = QApplication::activeModalWidget();
    // A prompt of the dialog's own keeps it where it is.
    if (modal && (modal == dialog || dialog->isAncestorOf(modal)))
        return;
    if (owner != modal) {
        if (owner)
            owner->removeEventFilter(this);
        owner = modal;
        if (owner)
            owner->installEventFilter(this);
    }
    // A modal window lets through only itself and the windows kept over it.
    QWidget* over = modal ? modal : home;
    if (!dialog->testAttribute(Qt::WA_WState_Created)) {
        // Its window is made over its parent, the home window, unless made
        // now and told otherwise.
        if (!modal)
            return;
        dialog->winId();
    }
    QWindow* target = over->window()->windowHandle();
    if (target)
        TransientParent::set(dialog->windowHandle(), target);
}

bool LogSaveQueue::eventFilter(QObject* watched, QEvent* event)
{
    // The modal window goes: the dialog stays, over the window now in front.
    // A minimized one takes its dialog along.
    if (watched == owner && event->type() == QEvent::Hide && !event->spontaneous() && shown) {
        owner->removeEventFilter(this);
        owner = nullptr;
        bringToFront();
    }
    return false;
}
