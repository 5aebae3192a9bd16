#pragma once

// Helpers shared by the tests of layout cells and layout documents: a
// compact picture of a cell tree, JSON in and out of widgets, a canonical
// form of JSON trees, and a recorder that answers the program's prompts.

#include "app/WidgetContainer.h"
#include "core/Json.h"
#include "framework/SerializableWidget.h"
#include "framework/UserPrompt.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QSplitter>
#include <QStringList>

#include <algorithm>
#include <memory>

// The parsed document, or null (with a failed status) for broken text.
inline std::unique_ptr<Json> parseJson(const QByteArray& text)
{
    std::unique_ptr<Json> json(new Json);
    JsonByteArrayReader reader(text);
    json->parse(reader);
    return json;
}

// What a serializable widget writes, as text.
inline QByteArray jsonOf(SerializableWidget* widget, bool isExport = false)
{
    QByteArray text;
    JsonByteArrayWriter sink(text);
    Json json;
    json.beginWrite(sink);
    widget->saveJson(json, isExport);
    json.endWrite();
    return text;
}

// The "Type" a widget writes; "-" for anything else (the blank label).
inline QString windowKey(QWidget* widget)
{
    auto* serializable = dynamic_cast<SerializableWidget*>(widget);
    if (!serializable)
        return QStringLiteral("-");
    const std::unique_ptr<Json> json = parseJson(jsonOf(serializable));
    const CString* type = jsonGetString("Type", json->root().asObject());
    return type ? QString::fromUtf8(type->text()) : QStringLiteral("?");
}

// The nested cell at the index of a parent cell; null for anything else.
inline WidgetContainer* nested(WidgetContainer* cell, int index)
{
    return qobject_cast<WidgetContainer*>(cell->contentSplitter()->widget(index));
}

// "H[...]" or "V[...]" for a parent cell, the window's key for a leaf cell;
// an empty cell gives "".
inline QString describeCell(WidgetContainer* cell)
{
    QSplitter* splitter = cell->contentSplitter();
    QStringList parts;
    bool nested = false;
    for (int i = 0; i < splitter->count(); ++i) {
        if (auto* child = qobject_cast<WidgetContainer*>(splitter->widget(i))) {
            nested = true;
            parts << describeCell(child);
        } else {
            parts << windowKey(splitter->widget(i));
        }
    }
    if (!nested && parts.size() <= 1)
        return parts.value(0);
    return (splitter->orientation() == Qt::Vertical ? QStringLiteral("V[") : QStringLiteral("H["))
        + parts.join(QLatin1Char(',')) + QLatin1Char(']');
}

// Members sorted by key ignoring case, so that trees compare by content;
// members named skip (any case) are left out at every depth.
inline QByteArray canonical(const JsonValue& value, const char* skip = nullptr)
{
    if (const JsonArray* array = value.asArray()) {
        QByteArrayList items;
        for (int i = 0; i < array->count(); ++i)
            items << canonical(*array->at(i), skip);
        return '[' + items.join(',') + ']';
    }
    if (const JsonObject* object = value.asObject()) {
        QByteArrayList members;
        for (int i = 0; i < object->count(); ++i) {
            const JsonMember* member = object->at(i);
            if (!skip || qstricmp(member->key.text(), skip) != 0)
                members << QByteArray(member->key.text()).toLower() + ':' + canonical(member->value, skip);
        }
        std::sort(members.begin(), members.end());
        return '{' + members.join(',') + '}';
    }
    if (const qint32* number = value.asInt())
        return QByteArray::number(*number);
    if (const CString* text = value.asString())
        return '"' + QByteArray(text->text()) + '"';
    return "-";
}

inline QByteArray canonicalText(const QByteArray& text)
{
    return canonical(parseJson(text)->root());
}

// Lets layouts settle: posted layout requests and deferred deletions.
inline void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// Answers every prompt while it lives: records messages, answers file prompts
// with the next queued path (empty: cancelled), menus with the entry named
// by the next queued path ("Submenu/Entry") and boxes the program built with
// the next queued button (none: no button, as a box closed otherwise).
class PromptRecorder
{
public:
    PromptRecorder()
    {
        UserPrompt::setHandler([this](const UserPrompt::Request& request) { return answer(request); });
    }
    ~PromptRecorder() { UserPrompt::setHandler(UserPrompt::Handler()); }

    QList<UserPrompt::Request> messages;
    QList<UserPrompt::Request> fileRequests; // the file prompts shown, in order
    QStringList files;
    QStringList menuChoices;
    QList<QMessageBox::StandardButton> buttons;
    // The entries of the last menu shown: "Text" or "Submenu/Text", with "(off)"
    // after disabled ones.
    QStringList lastMenu;

private:
    // Only an entry a person could reach: every step on the path enabled.
    static QAction* find(QMenu* menu, const QString& path)
    {
        const QString head = path.section(QLatin1Char('/'), 0, 0);
        const QString rest = path.section(QLatin1Char('/'), 1);
        for (QAction* action : menu->actions()) {
            if (action->text() != head || !action->isEnabled())
                continue;
            if (rest.isEmpty())
                return action;
            return action->menu() ? find(action->menu(), rest) : nullptr;
        }
        return nullptr;
    }

    static void list(QMenu* menu, const QString& prefix, bool parentEnabled, QStringList& out)
    {
        for (QAction* action : menu->actions()) {
            if (action->isSeparator())
                continue;
            const bool enabled = parentEnabled && action->isEnabled();
            out << prefix + action->text() + (enabled ? QString() : QStringLiteral("(off)"));
            if (action->menu())
                list(action->menu(), prefix + action->text() + QLatin1Char('/'), enabled, out);
        }
    }

    UserPrompt::Reply answer(const UserPrompt::Request& request)
    {
        UserPrompt::Reply reply;
        if (request.kind == UserPrompt::Menu) {
            lastMenu.clear();
            list(request.menu, QString(), true, lastMenu);
            if (!menuChoices.isEmpty()) {
                reply.action = find(request.menu, menuChoices.takeFirst());
            }
        } else if (request.kind == UserPrompt::SaveFile || request.kind == UserPrompt::OpenFile) {
            fileRequests.append(request);
            reply.text = files.isEmpty() ? QString() : files.takeFirst();
            reply.accepted = !reply.text.isEmpty();
        } else {
            if (request.kind == UserPrompt::MessageBox && !buttons.isEmpty())
                reply.button = buttons.takeFirst();
            messages.append(request);
        }
        return reply;
    }
};
