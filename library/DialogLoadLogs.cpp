/*
 * Stores several logs one after another in the model and folder chosen in the browser. OK starts
 * storeNext, which hands over one log and is called again from its answer until the count of
 * stored logs reaches the size of the list. That count is kept when a log fails, so pressing OK
 * again goes on from the failed one.
 */
#include "library/DialogLoadLogs.h"

#include "framework/TitleBar.h"
#include "framework/UserPrompt.h"
#include "library/DialogForms.h"
#include "library/WidgetModel.h"

#include <QLayout>
#include <QLocale>

DialogLoadLogs::DialogLoadLogs(QVector<TelemetryDataPackage> packages, QWidget* parent)
    : QDialog(parent)
    , logs(std::move(packages))
{
    DialogForms::setUp(
        this, QStringLiteral("DialogLoadLogs"), QSize(247, 385), tr("Save log files to the library"));
    setSizeGripEnabled(true);
    widgetModels
        = DialogForms::addModelChooser(DialogForms::addSplitter(this), tr("Assign model and folder"));
    // The id is kept for the signal sent at the end.
    DialogForms::addModelRow(
        this, widgetModels, tr("Hint: Select a model first."), [this](int model) { modelId = model; });
    // The form alone is narrower than the title bar needs for the title.
    layout()->addItem(TitleBar::spacerFor(windowTitle()));
}

void DialogLoadLogs::accept()
{
    if (!DialogForms::isStoring(this))
        storeNext();
}

void DialogLoadLogs::storeNext()
{
    // An empty list gets here on the first call, and the dialog closes as accepted.
    if (stored == logs.size()) {
        DialogForms::setStoring(this, false);
        emit modelActivated(modelId, 0);
        QDialog::accept();
        return;
    }
    // Set again for each log, so the buttons stay blocked for the whole run.
    DialogForms::setStoring(this, true);
    const TelemetryDataPackage& log = logs.at(stored);
    const QString comment = QLocale().toString(log.date(), QLocale::LongFormat);
    widgetModels->storeTelemetryFile(this, log.name(), comment, log.date(), log.toCSVLog(),
        qint64(log.duration()), [this](const LibraryOutcome& outcome, ModelFolderTree*) {
            if (outcome.done) {
                // Counted only after the library has confirmed the log. With three logs and a
                // failure at the second, the count stays 1 and the next OK starts with the second.
                ++stored;
                storeNext();
                return;
            }
            DialogForms::setStoring(this, false);
            UserPrompt::warning(this, tr("Error"),
                outcome.richMessage(
                    RichText(tr("<b>Unable to save the log %1</b><br>The library did not accept it. "
                                "The logs before it are saved."))
                        .arg(logs.at(stored).name())));
        });
}

void DialogLoadLogs::reject()
{
    if (!DialogForms::isStoring(this))
        QDialog::reject();
}
