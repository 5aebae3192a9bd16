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
        this, QStringLiteral("DialogLoadLogs"), QSize(247, 385), tr("Save log files to database"));
    setSizeGripEnabled(true);
    widgetModels
        = DialogForms::addModelChooser(DialogForms::addSplitter(this), tr("Assign model and folder"));
    DialogForms::addModelRow(
        this, widgetModels, tr("Hint: Select a model first."), [this](int model) { modelId = model; });
    // The form alone is narrower than the title bar needs for the title.
    layout()->addItem(TitleBar::spacerFor(windowTitle()));
}

void DialogLoadLogs::accept()
{
    for (; stored < logs.size(); ++stored) {
        const TelemetryDataPackage& log = logs.at(stored);
        const QString comment = QLocale().toString(log.date(), QLocale::LongFormat);
        if (!widgetModels->storeTelemetryFile(
                log.name(), comment, log.date(), log.toCSVLog(), qint64(log.duration()))) {
            UserPrompt::warning(this, tr("Error"),
                tr("<b>Unable to save the log %1</b><br>The library database did not accept it. "
                   "The logs before it are saved.")
                    .arg(log.name().toHtmlEscaped()));
            return;
        }
    }
    emit modelActivated(modelId, 0);
    QDialog::accept();
}
