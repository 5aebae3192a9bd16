/*
 * Drives a QML scene from a stack of visited pages. goToPage and goBackPage change the stack, then
 * loadTopPage loads the top page's definition, lets the builder make its views and activates the
 * link. User changes enter through writeParam and writeBit and leave through sendWrite; the
 * worker's reports come back queued to checkLoaded, which merges them into the settings and passes
 * them to the scene. An accepted command waits in pendingCommand until its confirmation arrives,
 * and only then does the page change.
 */
#include "devicewindows/WidgetMorlinkConfig.h"

#include "devices/serial/SerialPortWrapper.h"
#include "framework/QuickSceneRelease.h"
#include "framework/UserPrompt.h"

#include <QCloseEvent>
#include <QLabel>
#include <QQmlContext>
#include <QQmlError>
#include <QQuickItem>
#include <QQuickWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

// The builder is constructed on link.settings, so link must stay declared before builder in the
// class.
WidgetMorlinkConfig::WidgetMorlinkConfig(const Device& device, SerialPortWrapper* serial, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , link(device, serial)
    , builder(link.settings)
{
    Q_INIT_RESOURCE(devicewindows);
    MorlinkDeviceLink::setUpWindow(this);

    view = new QQuickWidget(this);
    view->setResizeMode(QQuickWidget::SizeRootObjectToView);
    // Context properties are set before the source, so that they exist when the scene's bindings
    // are first evaluated.
    view->rootContext()->setContextProperty(QStringLiteral("MainWindow"), this);
    view->rootContext()->setContextProperty(
        QStringLiteral("AppPath"), QUrl::fromLocalFile(QCoreApplication::applicationDirPath()).toString());
    view->setSource(QUrl(QStringLiteral("qrc:///Qml/Qml/MorRoot.qml")));
    root = view->rootObject();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(view);
    if (!root) {
        // A missing Qt Quick module leaves the scene empty: say so instead.
        QStringList errors;
        // Escaped because the label below shows the errors as rich text, where a tag in a message
        // would be taken as markup.
        for (const QQmlError& error : view->errors())
            errors.append(error.toString().toHtmlEscaped());
        qCWarning(lcDeviceWindows).noquote() << "Configuration scene:" << errors.join(QLatin1Char('\n'));
        view->hide();
        auto* message = new QLabel(tr("<b>The configuration pages cannot be shown.</b><br>%1")
                                       .arg(errors.join(QStringLiteral("<br>"))),
            this);
        message->setWordWrap(true);
        message->setAlignment(Qt::AlignCenter);
        layout->addWidget(message);
    }

    visibilityTimer = new QTimer(this);
    visibilityTimer->setInterval(VisibilityPeriodMs);
    connect(visibilityTimer, &QTimer::timeout, this, [this] { callRoot("updateVisibility"); });
    visibilityTimer->start();

    // Connected before the worker is given the device, so that no answer is missed.
    connect(serial, &SerialPortWrapper::percentageChanged, this, &WidgetMorlinkConfig::serialPercentage,
        Qt::QueuedConnection);
    connect(serial, &SerialPortWrapper::MorlinkValuesLoaded, this, &WidgetMorlinkConfig::checkLoaded,
        Qt::QueuedConnection);
    connect(serial, &SerialPortWrapper::MorlinkError, this, &WidgetMorlinkConfig::MorlinkError,
        Qt::QueuedConnection);
    connect(serial, &SerialPortWrapper::MorlinkCommandConfirmed, this,
        &WidgetMorlinkConfig::MorlinkCommandConfirmed, Qt::QueuedConnection);

    goToPage(1, QString(), 0, 0);
}

WidgetMorlinkConfig::~WidgetMorlinkConfig()
{
    // Members are destroyed only after this body, so link and builder still exist here for a scene
    // that knows this window as MainWindow.
    releaseQuickScene(view);
}

void WidgetMorlinkConfig::callRoot(const char* function, const QVariant& argument)
{
    if (!root)
        return;
    // An invalid variant means "no argument", so a scene function that expects one has to be given
    // a valid value. QML functions take their arguments as QVariant.
    if (argument.isValid())
        QMetaObject::invokeMethod(root, function, Q_ARG(QVariant, argument));
    else
        QMetaObject::invokeMethod(root, function);
}

void WidgetMorlinkConfig::goToPage(int pageId, QString file, int wizardMode, int meaning)
{
    // A positive mode remembers the current page as the wizard's start, 0 ends the wizard by
    // unwinding to that page, and a negative mode leaves it alone. With pages 1, 4, 5, 6 and start
    // 4, mode 0 leaves 1, 4. The first page is kept even if the start is not found.
    if (wizardMode > 0 && !pageStack.isEmpty()) {
        wizardStartPage = pageStack.last().pageId;
    } else if (wizardMode == 0 && wizardStartPage != 0) {
        while (pageStack.size() > 1 && pageStack.last().pageId != wizardStartPage)
            pageStack.removeLast();
        wizardStartPage = 0;
    }
    if (meaning == DevPageItem::Reset)
        link.restart();

    // Taken after the unwinding above. With pages 1, 3, 7, asking for 3 or 255 goes back to 1, 3;
    // asking for 9 pushes it; asking for 7 or 0 leaves the stack as it is and loads page 7 again.
    const int depth = pageStack.size();
    if (depth > 1 && (pageId == pageStack[depth - 2].pageId || pageId == 255)) {
        pageStack.removeLast();
    } else if (pageId > 0 && (depth == 0 || pageId != pageStack.last().pageId)) {
        pushPage(pageId, file.toLocal8Bit());
    }
    loadTopPage();
}

void WidgetMorlinkConfig::pushPage(int pageId, const QByteArray& file)
{
    PageStackEntry entry;
    entry.pageId = quint8(pageId);
    // A page given without a file belongs to the same definition file as the page it was reached
    // from.
    const QByteArray name = file.isEmpty() && !pageStack.isEmpty() ? QByteArray(pageStack.last().file) : file;
    // Copies at most 8 characters and always writes the terminating zero.
    qstrncpy(entry.file, name.constData(), PageStackEntry::FileSize);
    pageStack.append(entry);
}

void WidgetMorlinkConfig::goBackPage()
{
    if (pageStack.size() <= 1)
        return;
    pageStack.removeLast();
    // A start page of 0 means that no wizard runs; goToPage pushes only ids above 0.
    if (pageStack.last().pageId == wizardStartPage) {
        link.restart();
        wizardStartPage = 0;
    }
    loadTopPage();
}

void WidgetMorlinkConfig::loadTopPage()
{
    if (pageStack.isEmpty())
        return;
    const PageStackEntry& top = pageStack.last();
    // The reload flag stays set until a page has loaded, so a failed first load leaves it set.
    if (link.settings.loadPage(link.device(), top.pageId, top.file, reload) != Error::Ok) {
        link.reportLoadError(this);
        UserPrompt::closeWhenNoPromptIsOpen(this);
        return;
    }
    setWindowTitle(tr("%1 :: Morlink").arg(link.deviceName()));
    builder.buildPage(root, top.pageId);
    if (reload) {
        // Cleared before the warning, so that a page loaded from within it would not warn again.
        // Later pages load without the flag and without the warning.
        reload = false;
        link.warnIfOutdated(this);
    }
    link.activate();
}

void WidgetMorlinkConfig::executeCommand(int commandId, int value, int meaning, int page, int wizard)
{
    // Starts with no retry used, so a command marked for confirmation asks its question.
    executeCommand(commandId, value, meaning, page, wizard, 0);
}

void WidgetMorlinkConfig::executeCommand(
    int commandId, int value, int meaning, int page, int wizard, int retries)
{
    // Looked up by id on each attempt, since another page may have been loaded during the wait.
    const DevCommand* command = link.settings.findCommand(quint16(commandId));
    if (!command)
        return;
    // The question waits in an event loop of its own: keep what it needs.
    const quint16 address = command->address;
    const quint8 size = command->size;
    // Only the first attempt asks; the retries run on the answer already given.
    if (retries == 0 && command->confirm) {
        const QString text = QString::fromUtf8(command->text.text());
        if (!UserPrompt::question(
                this, windowTitle(), RichText(tr("<b>Execute command?</b><p>- %1</p>")).arg(text)))
            return;
    }
    // A result of 0 counts as accepted. One command is remembered at a time, so a later accepted
    // one replaces it.
    if (link.execCommand(address, value, size) == 0) {
        pendingCommand
            = { meaning, PendingCommand::Pending, quint16(commandId), value, qint8(wizard), quint8(page) };
        return;
    }
    // The first attempt and 10 retries make 11 tries, with 100 ms between them: about a second
    // passes before the error is shown.
    if (retries + 1 > MaxCommandRetries) {
        UserPrompt::critical(this, tr("Device error"), tr("Error executing command"));
        return;
    }
    qCDebug(lcDeviceWindows) << "Retries " << retries + 1;
    // With this window as context, the timer's call is dropped if the window is destroyed first.
    QTimer::singleShot(
        CommandRetryMs, this, [=] { executeCommand(commandId, value, meaning, page, wizard, retries + 1); });
}

void WidgetMorlinkConfig::MorlinkCommandConfirmed(int addr)
{
    if (pendingCommand.state != PendingCommand::Pending)
        return;
    // The confirmation carries only an address, so it is compared with the address of the waiting
    // command. One for another address leaves the command waiting.
    const DevCommand* command = link.settings.findCommand(pendingCommand.commandId);
    if (!command || command->address != addr)
        return;
    // Copied and cleared before the page changes, so a second confirmation of the same command
    // does not navigate again.
    const PendingCommand done = pendingCommand;
    pendingCommand = PendingCommand();
    goToPage(done.pageId, QString(), done.wizardMode, done.meaning);
}

void WidgetMorlinkConfig::sendWrite(DevParamMap& param)
{
    // Stays set until the worker reports 100 percent; see serialPercentage.
    writing = true;
    // The worker writes only values it is told are known, and this one is
    // now, even when the device never delivered it.
    param.set(DevParamMap::Loaded);
    param.set(DevParamMap::WriteRequested);
    link.write(DevParamVector { param });
}

void WidgetMorlinkConfig::writeParam(int paramId, int value)
{
    if (DevParamMap* param = link.settings.findParam(quint16(paramId))) {
        param->storeInt(value);
        sendWrite(*param);
    }
    // Shows or hides dependent items at once instead of at the next timer tick.
    callRoot("updateVisibility");
}

void WidgetMorlinkConfig::writeBit(int paramId, int bitNo, bool val)
{
    if (DevParamMap* param = link.settings.findParam(quint16(paramId))) {
        quint32 bits = quint32(param->intValue());
        if (bitNo < 0) {
            bits = val ? 1 : 0;
        } else {
            // The bit number wraps at 32, so 35 means bit 3. Setting bit 1 of 5 gives 7, and
            // clearing bit 0 of 5 gives 4. The arithmetic is unsigned so that bit 31 can be
            // shifted in.
            const quint32 mask = 1u << (bitNo % 32);
            bits = val ? bits | mask : bits & ~mask;
        }
        param->storeInt(qint32(bits));
        sendWrite(*param);
    }
    callRoot("updateVisibility");
}

void WidgetMorlinkConfig::checkLoaded(DevParamVector params)
{
    QVariantList values;
    for (const DevParamMap& received : qAsConst(params)) {
        // The scene gets the merged parameter, not the received one; a report that merge does not
        // take is left out.
        const DevParamMap* merged = link.merge(received);
        if (!merged)
            continue;
        QVariantMap value { { QStringLiteral("id"), merged->paramId },
            { QStringLiteral("value"), merged->intValue() },
            { QStringLiteral("unreadable"), merged->readFailed() } };
        if (merged->has(DevParamMap::Float))
            value.insert(QStringLiteral("floatValue"), merged->shownFloat());
        values.append(value);
    }
    // Without a scene the values have still been merged into the settings.
    if (root && !values.isEmpty())
        emit paramsReceived(values);
}

void WidgetMorlinkConfig::serialPercentage(int percent)
{
    // A single write does not hide the page behind the loading display.
    if (!root || (percent != 100 && writing))
        return;
    writing = false;
    callRoot("pageLoaded", percent);
}

void WidgetMorlinkConfig::setStatusMessage(QString msg)
{
    callRoot("setStatusMessage", msg);
}

void WidgetMorlinkConfig::MorlinkError(QString error)
{
    link.closeOnDeviceError(this, error);
}

void WidgetMorlinkConfig::exportData()
{
    link.exportSettings(this);
}

void WidgetMorlinkConfig::importData()
{
    if (!link.importSettings(this))
        return;
    // Collected once, then both shown and written. The writing flag is not raised here, so unless
    // a single write is still under way the import's progress reaches the scene.
    const DevParamVector writes = link.requestedWrites();
    // The page shows the imported values at once.
    checkLoaded(writes);
    link.write(writes);
}

bool WidgetMorlinkConfig::isComponentVisible(int index) const
{
    // The scene can call this and the two parse functions below through its MainWindow property.
    return builder.isComponentVisible(index);
}

int WidgetMorlinkConfig::parseExpr(QString expr) const
{
    return builder.parseExpr(expr);
}

QString WidgetMorlinkConfig::parseExprLabel(QString expr) const
{
    return builder.parseExprLabel(expr);
}

void WidgetMorlinkConfig::setVisible(bool visible)
{
    // show() comes through here too, so a caller that shows the window after a failed load has no
    // effect. Hiding is still passed on.
    if (visible && closed)
        return;
    QWidget::setVisible(visible);
}

void WidgetMorlinkConfig::closeEvent(QCloseEvent* event)
{
    closed = true;
    link.release();
    event->accept();
}
