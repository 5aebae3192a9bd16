#pragma once

#include "framework/BoxText.h"

#include <QPoint>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class MessageBox;
class QWidget;

// Every question, message, text prompt, file prompt and context menu of the
// library windows goes through here, so that a test can answer them instead
// of a person. Without an installed handler the real Qt dialogs and menus run.
// A message's text is plain unless the caller made it RichText.
class UserPrompt
{
public:
    enum Kind
    {
        Question,
        Information,
        Warning,
        Critical,
        TextInput,
        SaveFile,
        OpenFile,
        CriticalChoice, // a critical box with one action button besides Close
        Menu,
        MessageBox // a box the caller built; the reply names its button
    };

    struct Request
    {
        Kind kind = Question;
        QWidget* parent = nullptr;
        QString title;
        QString text; // message, input label, or file filter
        QString proposal; // proposed text, start folder of a file prompt, or the action's text
        QMenu* menu = nullptr;
        ::MessageBox* box = nullptr;
        QString defaultSuffix = QString(); // of a save prompt: added to a chosen name without an extension
        bool rich = false; // a message's text is the program's own markup, laid out as rich text
    };

    struct Reply
    {
        bool accepted = false; // Yes, OK, or a chosen file
        QString text; // the typed text or the chosen file
        QAction* action = nullptr; // the chosen menu entry
        int button = 0; // the chosen QMessageBox::StandardButton of a MessageBox
    };

    using Handler = std::function<Reply(const Request&)>;

    // Installs the handler that answers every prompt; an empty one restores the real dialogs.
    static void setHandler(Handler handler);

    // Yes and No; true for Yes.
    static bool question(QWidget* parent, const QString& title, const BoxText& text);
    static void information(QWidget* parent, const QString& title, const BoxText& text);
    static void warning(QWidget* parent, const QString& title, const BoxText& text);
    static void critical(QWidget* parent, const QString& title, const BoxText& text);
    // False when cancelled; otherwise the answer is in text.
    static bool getText(
        QWidget* parent, const QString& title, const QString& label, const QString& proposal, QString& text);
    // The chosen file, or an empty text when cancelled. A chosen name without
    // an extension gets defaultSuffix, so that the open dialogs' filters show it.
    static QString getSaveFileName(QWidget* parent, const QString& caption, const QString& folder,
        const QString& filter, const QString& defaultSuffix = QString());
    // The chosen existing file, or an empty text when cancelled.
    static QString getOpenFileName(
        QWidget* parent, const QString& caption, const QString& folder, const QString& filter);
    // A critical box with the buttons actionText and Close; true when the
    // action was chosen, false for Close and Escape.
    static bool criticalChoice(
        QWidget* parent, const QString& title, const BoxText& text, const QString& actionText);
    // Runs a message box the caller built and returns the standard button
    // chosen. A signal connected to the box's done() may end it while it is
    // open, also while a test's handler answers it.
    static int exec(::MessageBox& box);
    // Shows the menu; the chosen entry has been triggered when this returns.
    static QAction* execMenu(QMenu* menu, const QPoint& globalPos);

    // Closes the window at once when no prompt is open, else from the event
    // loop once every open prompt has returned. A prompt runs an event loop
    // of its own inside the function that asked: a window that closes itself
    // on a signal (a device error) and is deleted on close would go under
    // that function and under the prompt, its child.
    static void closeWhenNoPromptIsOpen(QWidget* window);
    // Whether a prompt is open now, its event loop running under whatever runs.
    static bool isPromptOpen();

    // While the program ends on a request from outside, a message that only
    // informs (information, warning, critical) waits for nobody: one that is
    // open closes, a later one is not shown; each goes to the application
    // log instead. Questions still wait, for their answers decide what is kept.
    static void setEnding(bool ending);

private:
    static Handler& handler();
    static void message(Kind kind, QWidget* parent, const QString& title, const BoxText& text);
};
