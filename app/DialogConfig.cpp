/*
 * Runs the configuration dialog, whose port and joystick choices reach AppConfig while it is still
 * open. The constructor remembers the port and joystick in use, listens to the serial worker and
 * asks for the joysticks; the answer fills the list, and the chosen entry decides which axis bars
 * show the live values. accept stores the update check and the port and announces it, while reject
 * puts back what the constructor remembered. Deleting caches runs apart from both: ticked sensors
 * go first, through a database write whose answer then starts the deletion of the files.
 */
#include "app/DialogConfig.h"

#include "core/AppConfig.h"
#include "devices/firmware/UpdatesDatabase.h"
#include "devices/serial/SerialPortWrapper.h"
#include "framework/SerialComboBox.h"
#include "framework/UserPrompt.h"
#include "maps/engine/GPSMaps.h"
#include "storage/DatabaseManager.h"
#include "ui_DialogConfig.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QProgressBar>

namespace {

const char* const axisBarStyle = " QProgressBar {color:#ff8080;width:30px; border: 1px solid grey; "
                                 "border-radius: 0px; text-align: center; } "
                                 "QProgressBar::chunk {background-color: #f80304;  }";

// Deletes the downloaded firmware catalogue; the reason when it stayed, or none.
QString removeFirmwareCatalogue()
{
    QString reason;
    // A catalogue that does not exist counts as deleted, so remove is called, and can give a
    // reason, only for a file that is there.
    if (!QFileInfo::exists(UpdatesDatabase::databasePath()) || UpdatesDatabase::remove(&reason))
        return QString();
    return reason;
}

} // namespace

DialogConfig::DialogConfig(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui_DialogConfig)
{
    ui->setupUi(this);
    auto* barLayout = new QHBoxLayout(ui->JoyWidget);
    for (QProgressBar*& bar : axisBars) {
        bar = new QProgressBar(this);
        bar->setOrientation(Qt::Vertical);
        bar->setRange(-32768, 32767);
        bar->setStyleSheet(QLatin1String(axisBarStyle));
        bar->hide();
        barLayout->addWidget(bar);
    }
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setAttribute(Qt::WA_DeleteOnClose);

    AppConfig& config = AppConfig::instance();
    initialPort = config.serial->portName();
    initialJoystick = config.joystickGuid;
    ui->updateCheckBox->setChecked(config.autoUpdate);
    fillSerialPortCombo(ui->COMBox);

    connect(config.serial, &SerialPortWrapper::detectedJoysticks, this, &DialogConfig::JoysticksDetected);
    connect(config.serial, &SerialPortWrapper::portOpenedStatus, this, &DialogConfig::portOpenedStatus);
    connect(config.serial, &SerialPortWrapper::joystickUpdated, this, &DialogConfig::JoysticksUpdated);
    // Asked for last: the list is filled in JoysticksDetected, which must be connected by then.
    config.detectJoysticks();
}

DialogConfig::~DialogConfig()
{
    delete ui;
}

QString DialogConfig::chosenPort() const
{
    return ui->COMBox->currentData().toStringList().value(0);
}

void DialogConfig::on_refreshBtn_clicked()
{
    fillSerialPortCombo(ui->COMBox);
}

void DialogConfig::on_COMBox_currentIndexChanged(int index)
{
    const QStringList port = ui->COMBox->itemData(index).toStringList();
    ui->portInfoLabel->setText(port.isEmpty() ? QString() : tr("Device: %1").arg(port.value(1)));
}

void DialogConfig::on_testBtn_clicked()
{
    AppConfig& config = AppConfig::instance();
    // Shows the state of the port before the change; the result of opening the chosen one arrives
    // later through portOpenedStatus.
    portOpenedStatus(config.serial->isPortOpen());
    portChanged = true;
    config.setSerialPort(chosenPort());
}

void DialogConfig::portOpenedStatus(bool status)
{
    ui->testBtn->setText(tr("Test (%1)").arg(status ? tr("Opened") : tr("Closed")));
}

void DialogConfig::JoysticksDetected(JoystickVector joys)
{
    const QString chosen = AppConfig::instance().joystickGuid;
    joysticks.clear();
    int selected = 0;
    {
        // Without the blocker, clearing and refilling the box would run
        // on_JoysBox_currentIndexChanged and replace the joystick in use with "None". The joystick
        // found again is selected after the block, so that its bars appear.
        const QSignalBlocker blocker(ui->JoysBox);
        ui->JoysBox->clear();
        ui->JoysBox->addItem(tr("None"), QString());
        for (const Joystick& joystick : qAsConst(joys)) {
            // "None" stands for the entry of the empty choice already.
            if (joystick.index < 0 && joystick.guid.isEmpty())
                continue;
            joysticks.append(joystick);
            ui->JoysBox->addItem(tr("%1\tAxes: %2").arg(joystick.name).arg(joystick.axes), joystick.guid);
            // The first entry with the chosen guid wins: of two equal ones at entries 1 and 2,
            // entry 1 stays selected. Entry 0 means that none was found.
            if (joystick.guid == chosen && selected == 0)
                selected = ui->JoysBox->count() - 1;
        }
    }
    ui->JoysBox->setCurrentIndex(selected);
}

void DialogConfig::on_JoysBox_currentIndexChanged(int index)
{
    // Entry 0 is "None", so entry 2 is joysticks[1]. "None" and the index -1 of an empty box count
    // as 0 axes, which hides each bar; a joystick with 3 axes shows bars 0 to 2.
    const int axes = index >= 1 && index <= joysticks.size() ? joysticks.at(index - 1).axes : 0;
    for (int k = 0; k < AxisBarCount; ++k)
        axisBars[k]->setVisible(k < axes);
    AppConfig::instance().setJoystick(ui->JoysBox->itemData(index).toString());
}

void DialogConfig::JoysticksUpdated(JoystickAxisMap joys)
{
    for (auto it = joys.cbegin(); it != joys.cend(); ++it) {
        if (it.key() < AxisBarCount)
            axisBars[it.key()]->setValue(it.value());
    }
}

void DialogConfig::on_delBtn_clicked()
{
    DatabaseManager* database = AppConfig::instance().database;
    // Without the sensors nothing has to wait for the database, so the files are deleted at once;
    // otherwise the answer to the write calls deleteCachedFiles, with the reason if it failed.
    if (!ui->delSensors->isChecked()) {
        deleteCachedFiles(QString());
        return;
    }
    // The dialog stays usable while the sensors go, however long another
    // program holds the library.
    ui->delBtn->setEnabled(false);
    database->writeAside(
        this, tr("The deletion of the sensor defaults was not stored in the library."),
        [database] { return database->deleteSensors(); },
        [this](const LibraryOutcome& outcome) {
            ui->delBtn->setEnabled(true);
            deleteCachedFiles(outcome.done
                    ? QString()
                    : outcome.message(tr("Cached sensors: the library refused to delete them.")));
        });
}

void DialogConfig::deleteCachedFiles(const QString& sensorsFailure)
{
    QStringList failures;
    if (!sensorsFailure.isEmpty())
        failures.append(sensorsFailure);
    if (ui->delMaps->isChecked()) {
        const QStringList kept = GPSMaps::clearCache();
        if (!kept.isEmpty())
            failures.append(
                tr("Cached maps: %n file(s) could not be deleted, such as %1.", nullptr, kept.size())
                    .arg(kept.first()));
    }
    if (ui->delUpdates->isChecked()) {
        const QString reason = removeFirmwareCatalogue();
        if (!reason.isEmpty())
            failures.append(tr("Cached firmware updates: %1.").arg(reason));
    }
    if (!failures.isEmpty()) {
        ui->delBtn->setText(tr("Delete cache (failed)"));
        UserPrompt::warning(this, tr("Delete program cache"),
            RichText(tr("<b>Unable to delete the cache:</b><ul><li>%1</li></ul>"))
                .arg(RichText::join(failures, RichText(QStringLiteral("</li><li>")))));
        return;
    }
    ui->delBtn->setText(tr("Delete cache (deleted)"));
}

void DialogConfig::accept()
{
    AppConfig& config = AppConfig::instance();
    // The settings are filled before configUpdated goes out, so its receivers read the new values.
    config.autoUpdate = ui->updateCheckBox->isChecked();
    config.setSerialPort(chosenPort());
    emit configUpdated();
    QDialog::accept();
}

void DialogConfig::reject()
{
    // Cancel, Escape and the title bar's close button alike: nothing that was
    // only tried in the dialog stays in use.
    AppConfig& config = AppConfig::instance();
    config.setJoystick(initialJoystick);
    // Only the test button changes the port before OK, so an untouched port is not set again.
    if (portChanged)
        config.setSerialPort(initialPort);
    QDialog::reject();
}
