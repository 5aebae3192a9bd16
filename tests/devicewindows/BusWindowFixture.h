#pragma once

#include "core/AppConfig.h"
#include "devices/serial/SerialPortWrapper.h"
#include "simulator/SampleBus.h"
#include "tests/devices/fixtures/SerialWorkerThread.h"
#include "tests/devices/fixtures/ThreadedBus.h"
#include "tests/framework/Prompts.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

// Runs the test's thread until the predicate holds; false when the time is up.
inline bool waitFor(const std::function<bool()>& predicate, int timeoutMs = 10000)
{
    return BusSimulator::waitFor(predicate, timeoutMs);
}

// What the tests of the bus device windows share: the simulated bus on a
// thread of its own with our variometer's registers, the serial worker on
// the bus's port, and prompts answered by the test. One window at a time.
template<typename Window> class BusWindowFixture
{
public:
    // Starts the bus with the device and the worker on its port, then opens
    // the window on the device; false when the device did not appear.
    // prepare sets the simulator up further before the device is read.
    bool openWindow(const SimulatedDevice& device, const std::function<void(BusSimulator&)>& prepare = {})
    {
        return startBus(device, prepare) && showWindow(device);
    }

    // The bus with the device, and the worker on its port; false when the device did not appear.
    bool startBus(const SimulatedDevice& device, const std::function<void(BusSimulator&)>& prepare = {})
    {
        bus = std::make_unique<ThreadedBus>();
        const QString port = bus->open({ device });
        bus->call([&prepare](BusSimulator& simulator) {
            SampleBus::presetVario(simulator);
            if (prepare)
                prepare(simulator);
        });
        serial = std::make_unique<SerialWorkerThread>();
        AppConfig::instance().serial = serial->worker();
        if (port.isEmpty() || serial->openPort(port) != Error::Ok
            || !waitFor([&] { return serial->worker()->deviceState(device.id) == Device::Present; })) {
            qWarning("The simulated device did not appear");
            return false;
        }
        return true;
    }

    // Opens the window on the device of the started bus.
    bool showWindow(const SimulatedDevice& device)
    {
        window = new Window(SampleBus::recordOf(device), serial->worker());
        window->show();
        return window->isVisible();
    }

    // The adapter is unplugged: the simulator closes its end of the line.
    void losePort()
    {
        bus->call([](BusSimulator& simulator) { simulator.close(); });
    }

    // ask() opens a prompt of that kind, answered with answer; while it is
    // open the variometer falls silent. Empty when the window said so in a
    // box asked inside the prompt, was still there after that box with every
    // deferred deletion done, and closed once the prompt had returned; else
    // what happened instead.
    QString failDeviceWhileAsked(UserPrompt::Kind kind, const QString& answer, const std::function<void()>& ask)
    {
        prompts.queue(true, answer);
        prompts.queue(true);
        bool kept = false;
        prompts.whileAsked = [&](const Prompts::Asked& asked) {
            if (asked.kind != kind)
                return;
            const int before = prompts.asked.size();
            bus->call([](BusSimulator& simulator) { simulator.setSilent(SampleBus::VarioId, true); });
            waitFor([&] { return prompts.asked.size() > before; }, 20000);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            kept = window && window->isVisible();
        };
        ask();
        prompts.whileAsked = {};
        if (!kept)
            return QStringLiteral("gone while the prompt was open");
        if (prompts.asked.size() != 2 || prompts.asked.first().kind != kind)
            return QStringLiteral("%1 prompts asked").arg(prompts.asked.size());
        const Prompts::Asked& box = prompts.asked.last();
        if (box.title != QLatin1String("Device error") || box.text != QLatin1String("Morlink: Device disconnected"))
            return box.title + QLatin1String(" | ") + box.text;
        const bool closed = waitFor([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return window.isNull();
        });
        return closed ? QString() : QStringLiteral("open after the prompt");
    }

    // The variometer falls silent: the window says the device is lost and closes.
    bool losesTheDevice()
    {
        prompts.queue(true);
        bus->call([](BusSimulator& simulator) { simulator.setSilent(SampleBus::VarioId, true); });
        if (!waitFor([&] { return !prompts.asked.isEmpty(); }, 20000))
            return false;
        const Prompts::Asked& box = prompts.asked.first();
        return box.title == QLatin1String("Device error") && box.text == QLatin1String("Morlink: Device disconnected")
            && (!window || !window->isVisible());
    }

    // Closes the window, which deletes itself, and ends the worker and the
    // bus; false when something outlives it.
    bool closeAll()
    {
        if (window)
            window->close();
        // A scene releases parts of itself by deferred deletions of its own.
        for (int round = 0; round < 3; ++round)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const bool stopped = !serial || serial->stop();
        serial.reset();
        bus.reset();
        AppConfig::instance().serial = nullptr;
        return window.isNull() && stopped;
    }

    std::unique_ptr<ThreadedBus> bus;
    std::unique_ptr<SerialWorkerThread> serial;
    Prompts prompts;
    QPointer<Window> window;
};
