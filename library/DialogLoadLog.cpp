/*
 * Files one log in the library under a model and folder the user picks. The constructor copies the
 * log and fills the form, and showDialog opens it and looks for a model with the log's title.
 * Accepting hands the log to the model browser, whose later answer either closes the dialog or
 * leaves it open for another try. The storing state in DialogForms ties these steps together: it
 * is set before the log is handed over and cleared first thing in the answer.
 */
#include "library/DialogLoadLog.h"

#include "framework/UserPrompt.h"
#include "library/DialogForms.h"
#include "library/WidgetModel.h"
#include "storage/ModelFolderTree.h"
#include "telemetry/TelemetryDataPackage.h"

#include <QLineEdit>
#include <QTextEdit>

DialogLoadLog::DialogLoadLog(const TelemetryDataPackage& openLog, QWidget* parent)
    : QDialog(parent)
    , log(openLog.snapshot())
{
    DialogForms::setUp(
        this, QStringLiteral("DialogLoadLog"), QSize(498, 385), tr("Save log file to the library"));
    setSizeGripEnabled(true);
    QSplitter* splitter = DialogForms::addSplitter(this);
    widgetModels = DialogForms::addModelChooser(splitter, tr("Assign model and folder"));
    const DialogForms::LogFields fields = DialogForms::addLogFields(
        splitter, QStringLiteral("groupBox_2"), tr("Log properties"), tr("Name"), tr("Description"));
    name = fields.name;
    description = fields.description;
    DialogForms::addModelRow(this, widgetModels, tr("Hint: Select a model first."));

    // A download has no notes of its own: its comment begins with the date.
    const QString date = log.date().toString(tr("d-M-yyyy hh:mm:ss"));
    description->setPlainText(
        log.description().isEmpty() ? date : log.description() + QStringLiteral("\n\n") + date);
    // A title "Glider" and a name "Flight 1" give "Glider: Flight 1"; without a title the name
    // stands alone.
    name->setText(log.title().isEmpty() ? log.name() : QStringLiteral("%1: %2").arg(log.title(), log.name()));
    name->selectAll();
    // Focus on the name, not on the models list, which would make its first
    // model current when it first gets the focus.
    name->setFocus();
}

void DialogLoadLog::showDialog()
{
    show();
    // An unknown title leads to the prompt for a new model with that title filled in. The dialog
    // is shown before, so that the prompt has a visible window to belong to.
    if (!log.title().isEmpty() && !widgetModels->setCurrentModel(log.title()))
        widgetModels->newModel(log.title());
}

void DialogLoadLog::accept()
{
    if (DialogForms::isStoring(this))
        return;
    DialogForms::setStoring(this, true);
    widgetModels->storeTelemetryFile(this, name->text(), description->toPlainText(), log.date(),
        log.toCSVLog(), qint64(log.duration()), [this](const LibraryOutcome& outcome, ModelFolderTree* item) {
            // Cleared for both outcomes: after a failure the user must be able to press OK again
            // or cancel.
            DialogForms::setStoring(this, false);
            if (!outcome.done) {
                UserPrompt::warning(this, tr("Error"),
                    outcome.richMessage(RichText(
                        tr("<b>Unable to save the log</b><br>The library did not accept it."))));
                return;
            }
            // A folder deleted meanwhile took the log with it.
            if (item)
                emit modelActivated(item->modelId, item->id);
            // The base class version closes the dialog; the override would store the log once
            // more.
            QDialog::accept();
        });
}

void DialogLoadLog::reject()
{
    if (!DialogForms::isStoring(this))
        QDialog::reject();
}
