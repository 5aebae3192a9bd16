#pragma once

#include "devices/joystick/Joystick.h"

#include <QDialog>
#include <QString>

class QProgressBar;
class Ui_DialogConfig;

// The "Configuration" dialog: the serial port with a test, the joystick with
// its axes moving live, deleting the program's caches, and the update check
// at start-up. Port and joystick choices take effect at once so that the test
// and the axes work while it is open; every way of cancelling puts back the
// port and joystick of the moment it opened, and only OK stores the update
// check. It deletes itself when closed.
class DialogConfig : public QDialog
{
    Q_OBJECT

public:
    static constexpr int AxisBarCount = 8;

    explicit DialogConfig(QWidget* parent = nullptr);
    ~DialogConfig() override;

public slots:
    void accept() override;
    void reject() override;

signals:
    // OK stored the settings.
    void configUpdated();

private slots:
    void JoysticksDetected(JoystickVector joys);
    void JoysticksUpdated(JoystickAxisMap joys);
    void portOpenedStatus(bool status);
    void on_refreshBtn_clicked();
    void on_testBtn_clicked();
    void on_COMBox_currentIndexChanged(int index);
    void on_JoysBox_currentIndexChanged(int index);
    void on_delBtn_clicked();

private:
    // The port of the combo box's current item; empty for "None".
    QString chosenPort() const;
    // Deletes the cached files that are ticked and says what could not be
    // deleted: sensorsFailure first, when not empty.
    void deleteCachedFiles(const QString& sensorsFailure);

    QProgressBar* axisBars[AxisBarCount] = {};
    JoystickVector joysticks;
    QString initialPort;
    QString initialJoystick;
    bool portChanged = false;
    Ui_DialogConfig* ui;
};
