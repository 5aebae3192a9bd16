#include "library/DialogLoadLogs.h"

#include "framework/TitleBar.h"
#include "framework/UserPrompt.h"
#include "library/DialogForms.h"
#include "library/WidgetModel.h"

#include <QDialogButtonBox>
#include <QLayout>
#include <QLocale>
#include <QPushButton>

DialogLoadLogs::DialogLoadLogs(QVector<TelemetryDataPackage> packages, QWidget* parent)
    : QDialog(parent)
    , logs(std::move(packages))
{
    DialogForms::setUp(
        this, QStringLiteral("DialogLoadLogs"), QSize(247, 385), tr("Save log file to database"));
    setSizeGripEnabled(true);
    widgetModels
        = DialogForms::addModelChooser(DialogForms::addSplitter(this), tr("Assign model and folder"));
    buttonBox = DialogForms::addOkCancel(this, layout());
    // The form alone is narrower than the title bar needs for the title.
    layout()->addItem(TitleBar::spacerFor(windowTitle()));

    buttonBox->button(QDialogButtonBox::Ok)->setEnabled(false);
    connect(widgetModels, &WidgetModel::modelSelected, this, [this](int model) {
        modelId = model;
        buttonBox->button(QDialogButtonBox::Ok)->setEnabled(model != 0);
    });
}

void DialogLoadLogs::accept()
{
    for (; stored < logs.size(); ++stored) {
        const TelemetryDataPackage& log = logs.at(stored);
        const QString comment = QLocale::system().toString(log.date(), QLocale::LongFormat);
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
