#pragma once

#include <QComboBox>

// Lists "None" and the serial ports present now; each port entry carries
// [port name, description, manufacturer] as its data. The serial worker's
// current port is selected; an open port that the machine does not list (a
// pseudo-terminal) is added for it. Without it "None" stays selected.
void fillSerialPortCombo(QComboBox* box);

// The serial port choice of the status bar and the dialogs: filled when
// built and again each time its list opens, so that adapters plugged in
// meanwhile appear. A port that is never listed, such as a pseudo-terminal,
// is chosen by typing its path and pressing Enter.
class SerialComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit SerialComboBox(QWidget* parent = nullptr);

    void showPopup() override;

private:
    void portTyped();
};
