#include "framework/UserPrompt.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

UserPrompt::Handler& UserPrompt::handler()
{
    static Handler installed;
    return installed;
}

void UserPrompt::setHandler(Handler newHandler)
{
    handler() = std::move(newHandler);
}

bool UserPrompt::question(QWidget* parent, const QString& title, const QString& text)
{
    if (handler())
        return handler()({ Question, parent, title, text, QString(), nullptr }).accepted;
    return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void UserPrompt::information(QWidget* parent, const QString& title, const QString& text)
{
    if (handler())
        handler()({ Information, parent, title, text, QString(), nullptr });
    else
        QMessageBox::information(parent, title, text);
}

void UserPrompt::warning(QWidget* parent, const QString& title, const QString& text)
{
    if (handler())
        handler()({ Warning, parent, title, text, QString(), nullptr });
    else
        QMessageBox::warning(parent, title, text);
}

void UserPrompt::critical(QWidget* parent, const QString& title, const QString& text)
{
    if (handler())
        handler()({ Critical, parent, title, text, QString(), nullptr });
    else
        QMessageBox::critical(parent, title, text);
}

bool UserPrompt::getText(
    QWidget* parent, const QString& title, const QString& label, const QString& proposal, QString& text)
{
    if (handler()) {
        const Reply reply = handler()({ TextInput, parent, title, label, proposal, nullptr });
        if (reply.accepted)
            text = reply.text;
        return reply.accepted;
    }
    bool ok = false;
    const QString answer = QInputDialog::getText(parent, title, label, QLineEdit::Normal, proposal, &ok);
    if (ok)
        text = answer;
    return ok;
}

QString UserPrompt::getSaveFileName(QWidget* parent, const QString& caption, const QString& folder,
    const QString& filter, const QString& defaultSuffix)
{
    QString path;
    if (handler()) {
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
    if (!path.isEmpty() && !defaultSuffix.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + defaultSuffix;
    return path;
}

QString UserPrompt::getOpenFileName(
    QWidget* parent, const QString& caption, const QString& folder, const QString& filter)
{
    if (handler()) {
        const Reply reply = handler()({ OpenFile, parent, caption, filter, folder, nullptr });
        return reply.accepted ? reply.text : QString();
    }
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

bool UserPrompt::criticalChoice(
    QWidget* parent, const QString& title, const QString& text, const QString& actionText)
{
    if (handler())
        return handler()({ CriticalChoice, parent, title, text, actionText, nullptr }).accepted;
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Close, parent);
    QPushButton* action = box.addButton(actionText, QMessageBox::ActionRole);
    box.setEscapeButton(QMessageBox::Close);
    box.exec();
    return box.clickedButton() == action;
}

int UserPrompt::exec(QMessageBox& box)
{
    if (!handler())
        return box.exec();
    int ended = -1;
    QObject::connect(&box, &QDialog::finished, &box, [&ended](int result) { ended = result; });
    const Reply reply = handler()(
        { MessageBox, box.parentWidget(), box.windowTitle(), box.text(), QString(), nullptr, &box });
    return ended >= 0 ? ended : reply.button;
}

QAction* UserPrompt::execMenu(QMenu* menu, const QPoint& globalPos)
{
    if (!handler())
        return menu->exec(globalPos);
    QAction* action = handler()({ Menu, nullptr, menu->title(), QString(), QString(), menu }).action;
    if (action)
        action->trigger();
    return action;
}
