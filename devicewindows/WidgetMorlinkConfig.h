#pragma once

#include "devices/definitions/DevParamMap.h"
#include "devicewindows/MorlinkDeviceLink.h"
#include "devicewindows/MorlinkPageBuilder.h"

#include <QVariantList>
#include <QVector>
#include <QWidget>

class QQuickWidget;
class QTimer;
class SerialPortWrapper;

// The window in which the user configures one device on the Morlink bus.
// The device's definition describes numbered pages of items; the window
// loads one page at a time, has its page builder turn it into the views of
// a QML scene (MorRoot.qml), keeps the values on the page live through the
// serial worker, writes what the user changes, runs the device's commands,
// moves along the pages it visited (wizard sequences included) and saves and
// loads the device's settings as "DevConfig" files. Application-modal; it
// deletes itself when closed, which stops the worker's cycle for the device.
class WidgetMorlinkConfig : public QWidget
{
    Q_OBJECT

public:
    // A visited page and the definition file that holds it (empty: the device's own).
    struct PageStackEntry
    {
        static constexpr int FileSize = 9; // 8 characters and the terminating zero

        quint8 pageId = 0;
        char file[FileSize] = {};
    };

    // The command whose confirmation the device still owes.
    struct PendingCommand
    {
        static constexpr qint32 Pending = 7;

        qint32 meaning = 0;
        qint32 state = 0; // Pending while one waits, 0 when none
        quint16 commandId = 0;
        qint32 value = 0;
        qint8 wizardMode = -1;
        quint8 pageId = 0;
    };

    static constexpr int MaxCommandRetries = 10;
    static constexpr int CommandRetryMs = 100;
    static constexpr int VisibilityPeriodMs = 20;

    WidgetMorlinkConfig(const Device& device, SerialPortWrapper* serial, QWidget* parent = nullptr);
    ~WidgetMorlinkConfig() override;

    // The scene's root; null when the scene could not be made.
    QObject* rootObject() const { return root; }
    QQuickWidget* quickView() const { return view; }
    const QVector<PageStackEntry>& pages() const { return pageStack; }
    int wizardStart() const { return wizardStartPage; }
    const PendingCommand& pending() const { return pendingCommand; }
    const DeviceSettings& definition() const { return link.settings; }

    Q_INVOKABLE bool isComponentVisible(int index) const;
    Q_INVOKABLE int parseExpr(QString expr) const;
    Q_INVOKABLE QString parseExprLabel(QString expr) const;

signals:
    // Values from the device: maps of "id", "value", "unreadable" (the device
    // never delivered the value) and, for floats, "floatValue".
    void paramsReceived(QVariantList list);

public slots:
    void goToPage(int pageId, QString file, int wizardMode, int meaning);
    // Escape: back one page; back on the page a wizard started from ends the wizard.
    void goBackPage();
    void executeCommand(int commandId, int value, int meaning, int page, int wizard, int retries);
    void executeCommand(int commandId, int value, int meaning, int page, int wizard);
    void writeParam(int paramId, int value);
    // Sets or clears one bit of the value (bitNo < 0: the whole value is 0 or 1).
    void writeBit(int paramId, int bitNo, bool val);
    void checkLoaded(DevParamVector params);
    void importData();
    void exportData();
    void setStatusMessage(QString msg);

    // A window that closed (a definition it could not load) is not shown again.
    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void serialPercentage(int percent);
    void MorlinkError(QString error);
    void MorlinkCommandConfirmed(int addr);

private:
    void loadTopPage();
    void pushPage(int pageId, const QByteArray& file);
    // Calls a function of the scene's root by name; nothing without a root.
    void callRoot(const char* function, const QVariant& argument = QVariant());
    void sendWrite(DevParamMap& param);

    MorlinkDeviceLink link;
    MorlinkPageBuilder builder;
    QVector<PageStackEntry> pageStack;
    QTimer* visibilityTimer = nullptr;
    bool reload = true;
    bool writing = false;
    quint8 wizardStartPage = 0;
    PendingCommand pendingCommand;
    QQuickWidget* view = nullptr;
    QObject* root = nullptr;
    bool closed = false;
};
