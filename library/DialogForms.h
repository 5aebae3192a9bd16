#pragma once

#include <QSize>
#include <QString>

#include <functional>

class QDialog;
class QDialogButtonBox;
class QLayout;
class QLineEdit;
class QSplitter;
class QTextEdit;
class WidgetModel;

// Pieces of form that the library's dialogs share. Texts arrive translated
// in the calling dialog's own context.
namespace DialogForms {

// Object name, initial size and title; no context-help button.
void setUp(QDialog* dialog, const QString& objectName, const QSize& size, const QString& title);
// OK and Cancel, wired to the dialog's accept and reject, added to layout.
QDialogButtonBox* addOkCancel(QDialog* dialog, QLayout* layout);
// While the library stores what OK asked for, the buttons of addOkCancel
// wait, so that nothing is stored twice and the dialog stays, with what the
// user typed, until the library has answered.
void setStoring(QDialog* dialog, bool storing);
bool isStoring(const QDialog* dialog);
// A horizontal splitter in the dialog's vertical layout "verticalLayout_3".
QSplitter* addSplitter(QDialog* dialog);

// A group box holding a browser, without editing and with its buttons, in
// which the user picks the model and folder of a log being stored.
WidgetModel* addModelChooser(QSplitter* splitter, const QString& title);

// Below the dialog's forms: the hint to pick a model ("hintLabel"), shown
// while the browser has none chosen, then OK, enabled only while it has one,
// and Cancel. chosen, when set, gets each model id the browser reports, 0 for
// none.
void addModelRow(
    QDialog* dialog, WidgetModel* browser, const QString& hint, const std::function<void(int)>& chosen = {});

struct LogFields
{
    QLineEdit* name;
    QTextEdit* description;
};
// A group box with the name and description of a log.
LogFields addLogFields(QSplitter* splitter, const QString& objectName, const QString& title,
    const QString& nameLabel, const QString& descriptionLabel);

} // namespace DialogForms
