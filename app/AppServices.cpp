#include "app/AppServices.h"

#include "core/AppConfig.h"
#include "devices/serial/SerialPortEnumerator.h"
#include "devices/serial/SerialPortWrapper.h"
#include "online/ServerTextReader.h"
#include "storage/DatabaseManager.h"
#include "transmitter/AbstractFileWorker.h"

#include <QCoreApplication>
#include <QDebug>
#include <QNetworkAccessManager>
#include <QThread>

AppServices::AppServices()
{
    // The settings' first use makes the data folder, where the database lives.
    AppConfig& config = AppConfig::instance();

    config.database = new DatabaseManager;
    const bool opened = config.database->open();
    const bool checked = config.database->initDatabase();
    config.databaseOk = opened && checked;

    config.serialThread = new QThread;
    config.serial = new SerialPortWrapper;
    config.serial->moveToThread(config.serialThread);
    QObject::connect(config.serialThread, &QThread::started, config.serial, &SerialPortWrapper::start);
    if (QCoreApplication* app = QCoreApplication::instance())
        QObject::connect(app, &QCoreApplication::aboutToQuit, config.serialThread, &QThread::quit);
    config.serialThread->start(QThread::HighPriority);

    config.network = new QNetworkAccessManager;
    config.serverText = new ServerTextReader;
    config.services = this;
}

AppServices::~AppServices()
{
    // What a worker let go by its window still does on a transmitter ends
    // before anything it may use goes.
    AbstractFileWorker::finishReleased();
    AppConfig& config = AppConfig::instance();
    config.services = nullptr;
    // No window is left to want a text: what waits is dropped, what runs is waited for.
    delete config.serverText;
    config.serverText = nullptr;
    QThread* serialThread = config.serialThread;
    if (serialThread->isRunning()) {
        // The worker starts no further pass once interruption is asked for.
        serialThread->requestInterruption();
        serialThread->quit();
        if (!serialThread->wait(5000)) {
            serialThread->terminate();
            qDebug("Terminating serial thread by force!!!");
            if (!serialThread->wait(1000))
                qDebug("Serial thread still running!!!");
        }
    }
    // The event loop has ended, so deferred deletion would never run. A thread
    // that could not be stopped must not be destroyed, nor its worker.
    if (!serialThread->isRunning()) {
        delete config.serial;
        delete serialThread;
        config.serial = nullptr;
        config.serialThread = nullptr;
    }
    delete config.database;
    config.database = nullptr;
    config.databaseOk = false;
    delete config.network;
    config.network = nullptr;
}

QObject* AppServices::serialWorker() const
{
    return AppConfig::instance().serial;
}

QString AppServices::serialPortName() const
{
    return AppConfig::instance().serial->portName();
}

bool AppServices::serialPortPresent(const QString& name) const
{
    return SerialPortEnumerator::isPresent(name);
}

QString AppServices::updateDatabase(const QVersionNumber& configVersion) const
{
    QString failure;
    AppConfig::instance().database->updateDatabase(configVersion, &failure);
    return failure;
}
