#pragma once

// Helpers shared by the main window's tests: log files written by the test,
// a main window built on a clean data folder, and the window's own controls
// looked up by their object names.

#include "LayoutTestTools.h"

#include "app/MainWindow.h"
#include "core/AppConfig.h"
#include "devices/serial/SerialPortEnumerator.h"
#include "tests/core/TestFiles.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <memory>

// The machine's serial ports stay out of these tests while it lives: at a
// first start the window opens a bus adapter that is plugged in, and listing
// the machine's ports cost more than the rest of building the window.
class NoSerialPorts
{
public:
    NoSerialPorts()
    {
        SerialPortEnumerator::setProvider([] { return QList<SerialPortEntry>(); });
    }
    ~NoSerialPorts() { SerialPortEnumerator::setProvider({}); }
    NoSerialPorts(const NoSerialPorts&) = delete;
    NoSerialPorts& operator=(const NoSerialPorts&) = delete;
};

// A native log titled title with one device (id 0x700000) and one parameter:
// samples values 0, 1, 2, ... stepMs apart, the first at time 1.
inline QByteArray nativeLog(const QByteArray& title, int samples, int stepMs = 100)
{
    QByteArray text
        = "# " + title + "\n# notes\n000000000;0000700000;0;Dev; \n000000000;0000700000;1;Volt;V\n";
    for (int i = 0; i < samples; ++i)
        text += QByteArray::number(1 + i * stepMs).rightJustified(9, '0') + ";0000700000;1;1;0;"
            + QByteArray::number(i) + "\n";
    return text;
}

inline QString dataFile(const char* name)
{
    return QDir(AppConfig::dataFolder()).filePath(QLatin1String(name));
}

// Back to a first start: no settings, no working layout.
inline void forgetSettings()
{
    QFile::remove(dataFile("layout.jsn"));
    QFile::remove(dataFile("config.jsn"));
    AppConfig& config = AppConfig::instance();
    config.configLoaded = false;
    config.modelId = 0;
    config.winGeometry.clear();
    config.winState.clear();
    // The check a window starts by itself a while after the start reaches no
    // server beyond this machine.
    config.updateServer = QStringLiteral("http://127.0.0.1:9/");
}

// A leaf cell holding the window object.
inline QByteArray leaf(const QByteArray& window)
{
    return "{\"Type\":\"Container\",\"Vertical\":0,\"Items\":[" + window + "],\"Sizes\":[100]}";
}

inline QByteArray saveText(MainWindow& window, bool isExport = false)
{
    QByteArray text;
    JsonByteArrayWriter sink(text);
    Json json;
    json.beginWrite(sink);
    window.saveJson(json, isExport);
    return json.status() == JsonError::Ok ? text : QByteArray("write failed");
}

inline ErrorCode loadText(MainWindow& window, const QByteArray& text)
{
    const std::unique_ptr<Json> json = parseJson(text);
    const ErrorCode result = window.loadJson(*json);
    settle();
    return result;
}

template<typename T> T* named(QObject* parent, const char* name)
{
    return parent->findChild<T*>(QLatin1String(name));
}

inline QAction* action(QObject* window, const char* name)
{
    return named<QAction>(window, name);
}
