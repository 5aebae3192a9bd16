#pragma once

#include "framework/MessageBox.h"
#include "framework/UserPrompt.h"

#include <QAction>
#include <QList>
#include <QMenu>
#include <QMetaEnum>
#include <QPair>
#include <QStringList>

#include <functional>

// The text of a message as the program gave it: plain, or markup of its own.
inline BoxText messageText(const QString& text, bool rich)
{
    return rich ? BoxText(RichText(text)) : BoxText(text);
}

// Answers the windows' prompts from a queue and records every prompt asked.
// A prompt with no answer queued is answered No / Cancel and counted.
class Prompts
{
public:
    struct Asked
    {
        UserPrompt::Kind kind;
        QString title;
        QString text;
        QString proposal;
        QStringList entries; // menu entries (a leading "-" marks a disabled one) or the box's buttons
        QString defaultSuffix; // of a save prompt
        bool rich = false; // the text is the program's own markup

        // What the box shows of the text.
        QString shown() const { return messageText(text, rich).plainText(); }
    };

    Prompts()
    {
        UserPrompt::setHandler([this](const UserPrompt::Request& request) { return answer(request); });
    }
    ~Prompts() { UserPrompt::setHandler({}); }

    // The next prompt is answered with accepted and text (for menus: the
    // entry to choose; for message boxes: the standard button, e.g. "Retry").
    void queue(bool accepted, const QString& text = QString()) { replies.append({ accepted, text }); }

    QList<Asked> asked;
    int unexpected = 0;
    // Runs while a prompt is open, after its answer was taken from the queue:
    // what the user might do meanwhile (a nested prompt takes the next answer).
    std::function<void(const Asked&)> whileAsked;

private:
    UserPrompt::Reply answer(const UserPrompt::Request& request)
    {
        Asked seen { request.kind, request.title, request.text, request.proposal, {}, request.defaultSuffix,
            request.rich };
        UserPrompt::Reply reply;
        if (replies.isEmpty())
            ++unexpected;
        const QPair<bool, QString> next
            = replies.isEmpty() ? qMakePair(false, QString()) : replies.takeFirst();
        if (request.menu) {
            for (QAction* action : request.menu->actions()) {
                seen.entries.append((action->isEnabled() ? QString() : QStringLiteral("-")) + action->text());
                if (next.first && action->text() == next.second)
                    reply.action = action;
            }
        }
        if (request.box) {
            const QMetaEnum buttons = QMetaEnum::fromType<QMessageBox::StandardButtons>();
            for (QAbstractButton* button : request.box->buttons()) {
                const QMessageBox::StandardButton standard = request.box->standardButton(button);
                seen.entries.append(QLatin1String(buttons.valueToKey(standard)));
                if (next.first && seen.entries.last() == next.second)
                    reply.button = standard;
            }
        }
        reply.accepted = next.first;
        reply.text = next.second;
        asked.append(seen);
        if (whileAsked)
            whileAsked(seen);
        return reply;
    }

    QList<QPair<bool, QString>> replies;
};
