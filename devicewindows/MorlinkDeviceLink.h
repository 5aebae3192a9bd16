#pragma once

#include "devices/base/Device.h"
#include "devices/definitions/DeviceSettings.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QString>

class QWidget;
class SerialPortWrapper;

// Diagnostics of the device windows ("voltrim.devicewindows").
Q_DECLARE_LOGGING_CATEGORY(lcDeviceWindows)

// What the two bus device windows share: the device they show, its
// definition with the values read so far, the serial worker that they reach
// only through queued calls, and the messages about the device and its
// settings files. Its texts belong to the configuration window's context.
class MorlinkDeviceLink
{
    Q_DECLARE_TR_FUNCTIONS(WidgetMorlinkConfig)

public:
    MorlinkDeviceLink(const Device& device, SerialPortWrapper* serial);

    // The frame both windows share: application-modal, deleted on close, 640 x 480.
    static void setUpWindow(QWidget* window);

    const Device& device() const { return record; }
    // The device's name from the bus (Latin-1).
    QString deviceName() const;

    // Hands a copy of the definition to the worker's parameter cycle.
    void activate() const;
    void write(const DevParamVector& params) const;
    // Waits until the serial thread has queued the write: 0 queued, else refused.
    int execCommand(int address, int value, int size) const;
    // Empties the definition and hands it over: the cycle starts again from
    // scratch once the next definition follows.
    void restart();
    // When a device was loaded, stops the worker's cycle for it.
    void release();

    // A parameter the worker reported takes the place of the one with its
    // address, which it returns. Null when the definition has none, or when
    // that one holds a value still to be written and the report does not
    // carry it: a report that crossed the change is older than it.
    const DevParamMap* merge(const DevParamMap& received);
    // What an import asked to write.
    DevParamVector requestedWrites() const;

    void reportLoadError(QWidget* window) const;
    // Says why the device failed, then closes the window once no prompt is
    // open. A lost port is told once, by the main window's box about the
    // port: the window then closes without a box of its own.
    void closeOnDeviceError(QWidget* window, const QString& error) const;
    // The warning for firmware older than the definition asks for.
    void warnIfOutdated(QWidget* window) const;
    // Asks for a file and writes the settings there; a failure is reported.
    void exportSettings(QWidget* window) const;
    // Asks for a file and applies it; true when applied, a failure is reported.
    bool importSettings(QWidget* window);

    DeviceSettings settings;

private:
    SerialPortWrapper* serial;
    Device record;
};
