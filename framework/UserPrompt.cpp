/*
 * Runs the program's prompts: a prompt function counts itself as open, then either hands a Request
 * to the installed handler and reads its Reply, or runs the real dialog. The count, the windows
 * waiting to close, the open messages and the ending flag are plain statics shared by these
 * functions, so calls belong on the GUI thread. A window whose close is asked for during a prompt
 * waits in a list until the last prompt has returned. Once the program is ending, a message
 * without a handler goes to the log instead of the screen.
 */
#include "framework/UserPrompt.h"

#include "core/Logger.h"
#include "framework/MessageBox.h"
#include "framework/TitleBar.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <utility>

namespace {

// A depth, not a flag: a prompt's event loop can run code that opens another prompt.
int openPrompts = 0;
bool ending = false;

// The messages on the screen that only inform, which an end of the program closes.
QList<QPointer<MessageBox>>& openMessages()
{
    static QList<QPointer<MessageBox>> boxes;
    return boxes;
}

// What a message said, for the application log, when nobody waited to read it.
void logUnread(const QString& title, const BoxText& text)
{
    Logger::log(QString(),
        QStringLiteral("Not waited for, the program ends: %1: %2").arg(title, text.plainText().simplified()));
}

// What a handler is told of a message: the text as given, and whether it is markup.
UserPrompt::Request messageRequest(UserPrompt::Kind kind, QWidget* parent, const QString& title,
    const BoxText& text, const QString& proposal)
{
    UserPrompt::Request request { kind, parent, title, text.text(), proposal, nullptr };
    request.rich = text.isRich();
    return request;
}

// The pointers turn null when a window is destroyed while it waits, so the list never keeps a
// window alive.
QList<QPointer<QWidget>>& windowsToClose()
{
    static QList<QPointer<QWidget>> windows;
    return windows;
}

// Counts a prompt while it is open. When the last one returns, the windows
// waiting to close are closed from the event loop, after the function that
// asked has run on.
class OpenPrompt
{
public:
    OpenPrompt() { ++openPrompts; }
    ~OpenPrompt()
    {
        // With one prompt opened inside another the count goes 2, 1, 0, and only the step to 0
        // gets past this line.
        if (--openPrompts > 0)
            return;
        for (const QPointer<QWidget>& window : std::exchange(windowsToClose(), {})) {
            // The window is the timer's context, so its destruction cancels the call. The call
            // checks the count again, because another prompt may have opened before the timer
            // fires; the window then goes back into the list.
            if (window)
                QTimer::singleShot(0, window, [window] { UserPrompt::closeWhenNoPromptIsOpen(window); });
        }
    }
    // A copy would count down a second time for a single count up.
    OpenPrompt(const OpenPrompt&) = delete;
    OpenPrompt& operator=(const OpenPrompt&) = delete;
};

// A box as narrow as its short message leaves the window manager too little
// room for a longer title, which it cuts.
int runBox(MessageBox& box)
{
    // The spacer takes a new row below the existing ones and spans all columns, so it widens the
    // box as a whole. The layout owns it from here.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(TitleBar::spacerFor(box.windowTitle()), grid->rowCount(), 0, 1, grid->columnCount());
    return box.exec();
}

int runBox(QMessageBox::Icon icon, QWidget* parent, const QString& title, const BoxText& text,
    QMessageBox::StandardButtons buttons)
{
    MessageBox box(icon, title, text, buttons, parent);
    return runBox(box);
}

} // namespace

UserPrompt::Handler& UserPrompt::handler()
{
    // An empty std::function tests false, which is how the prompts choose the real dialogs.
    static Handler installed;
    return installed;
}

void UserPrompt::setHandler(Handler newHandler)
{
    handler() = std::move(newHandler);
}

bool UserPrompt::question(QWidget* parent, const QString& title, const BoxText& text)
{
    // Counted before the handler is asked, so isPromptOpen is true while a handler answers as
    // well.
    const OpenPrompt open;
    if (handler())
        return handler()(messageRequest(Question, parent, title, text, QString())).accepted;
    return runBox(QMessageBox::Question, parent, title, text, QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

void UserPrompt::message(Kind kind, QWidget* parent, const QString& title, const BoxText& text)
{
    const OpenPrompt open;
    // The handler comes before the ending check, so it is told of messages even while the program
    // ends.
    if (handler()) {
        handler()(messageRequest(kind, parent, title, text, QString()));
        return;
    }
    if (ending) {
        logUnread(title, text);
        return;
    }
    const QMessageBox::Icon icon = kind == Information ? QMessageBox::Information
        : kind == Warning                              ? QMessageBox::Warning
                                                       : QMessageBox::Critical;
    ::MessageBox box(icon, title, text, QMessageBox::Ok, parent);
    // The box lives on this stack and is listed only while it runs. If setEnding closes it, the
    // list is already empty and removeAll finds nothing.
    openMessages().append(&box);
    runBox(box);
    openMessages().removeAll(&box);
}

void UserPrompt::information(QWidget* parent, const QString& title, const BoxText& text)
{
    message(Information, parent, title, text);
}

void UserPrompt::warning(QWidget* parent, const QString& title, const BoxText& text)
{
    message(Warning, parent, title, text);
}

void UserPrompt::critical(QWidget* parent, const QString& title, const BoxText& text)
{
    message(Critical, parent, title, text);
}

bool UserPrompt::getText(
    QWidget* parent, const QString& title, const QString& label, const QString& proposal, QString& text)
{
    const OpenPrompt open;
    if (handler()) {
        const Reply reply = handler()({ TextInput, parent, title, label, proposal, nullptr });
        // On a cancel the caller's text stays as it was.
        if (reply.accepted)
            text = reply.text;
        return reply.accepted;
    }
    QInputDialog dialog(parent);
    dialog.setWindowTitle(title);
    // The label would read as HTML whatever looks like markup, as a box
    // would, and the name it asks about may come from a file or a server:
    // it is made empty and plain before it gets the text.
    dialog.setLabelText(QString());
    for (QLabel* shown : dialog.findChildren<QLabel*>())
        shown->setTextFormat(Qt::PlainText);
    dialog.setLabelText(label);
    dialog.setTextValue(proposal);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    text = dialog.textValue();
    return true;
}

QString UserPrompt::getSaveFileName(QWidget* parent, const QString& caption, const QString& folder,
    const QString& filter, const QString& defaultSuffix)
{
    const OpenPrompt open;
    QString path;
    if (handler()) {
        // A file request carries the filter in text and the start folder in proposal.
        Request request { SaveFile, parent, caption, filter, folder, nullptr };
        request.defaultSuffix = defaultSuffix;
        const Reply reply = handler()(request);
        path = reply.accepted ? reply.text : QString();
    } else {
        // The dialog itself adds the suffix before it asks about overwriting.
        QFileDialog dialog(parent, caption, folder, filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(defaultSuffix);
        if (dialog.exec() == QDialog::Accepted)
            path = dialog.selectedFiles().value(0);
    }
    // This also completes a name that came from a handler. With the suffix "csv", "track" becomes
    // "track.csv", while "track.v2" already has a suffix and stays.
    if (!path.isEmpty() && !defaultSuffix.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + defaultSuffix;
    return path;
}

QString UserPrompt::getOpenFileName(
    QWidget* parent, const QString& caption, const QString& folder, const QString& filter)
{
    const OpenPrompt open;
    if (handler()) {
        const Reply reply = handler()({ OpenFile, parent, caption, filter, folder, nullptr });
        return reply.accepted ? reply.text : QString();
    }
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

bool UserPrompt::criticalChoice(
    QWidget* parent, const QString& title, const BoxText& text, const QString& actionText)
{
    const OpenPrompt open;
    if (handler())
        return handler()(messageRequest(CriticalChoice, parent, title, text, actionText)).accepted;
    ::MessageBox box(QMessageBox::Critical, title, text, QMessageBox::Close, parent);
    QPushButton* action = box.addButton(actionText, QMessageBox::ActionRole);
    box.setEscapeButton(QMessageBox::Close);
    runBox(box);
    // The action is no standard button, so the clicked button is compared instead of the result of
    // exec.
    return box.clickedButton() == action;
}

int UserPrompt::exec(::MessageBox& box)
{
    const OpenPrompt open;
    if (!handler())
        return runBox(box);
    // No button has the value -1, so it means that the box was not ended while the handler
    // answered. If a signal calls done(QMessageBox::Ok) meanwhile, ended becomes 1024 and wins
    // over the reply's button.
    int ended = -1;
    QObject::connect(&box, &QDialog::finished, &box, [&ended](int result) { ended = result; });
    Request request
        = messageRequest(MessageBox, box.parentWidget(), box.windowTitle(), box.boxText(), QString());
    request.box = &box;
    const Reply reply = handler()(request);
    return ended >= 0 ? ended : reply.button;
}

QAction* UserPrompt::execMenu(QMenu* menu, const QPoint& globalPos)
{
    const OpenPrompt open;
    if (!handler())
        return menu->exec(globalPos);
    QAction* action = handler()({ Menu, nullptr, menu->title(), QString(), QString(), menu }).action;
    // QMenu::exec triggers the chosen entry itself, but a handler only names it, so it is
    // triggered here. Null means that nothing was chosen.
    if (action)
        action->trigger();
    return action;
}

void UserPrompt::setEnding(bool ends)
{
    // Set before the open boxes are closed, so a message raised by their closing is logged and not
    // shown.
    ending = ends;
    if (!ending)
        return;
    // The list is emptied first and the loop walks its own copy, because done() emits signals
    // whose receivers may change the list.
    for (const QPointer<::MessageBox>& box : std::exchange(openMessages(), {})) {
        if (!box)
            continue;
        logUnread(box->windowTitle(), box->boxText());
        // This ends the box's event loop as OK would; message() goes on only after control has
        // returned to that loop.
        box->done(QMessageBox::Ok);
    }
}

bool UserPrompt::isPromptOpen()
{
    return openPrompts > 0;
}

void UserPrompt::closeWhenNoPromptIsOpen(QWidget* window)
{
    if (openPrompts == 0) {
        window->close();
        return;
    }
    // A window that asks twice is listed once, so it is closed once.
    if (!windowsToClose().contains(window))
        windowsToClose().append(window);
}
