#pragma once

#include "core/ServiceHooks.h"

// The program's process-wide services: the library database, the serial
// thread with its worker, the shared network access manager and the reader of
// server text. Creating this creates them, in that order, and hands them to
// the settings; destroying it ends the reader, stops the serial thread and
// releases whatever the settings hold then.
class AppServices : public ServiceHooks
{
public:
    AppServices();
    ~AppServices() override;
    AppServices(const AppServices&) = delete;
    AppServices& operator=(const AppServices&) = delete;

    QObject* serialWorker() const override;
    QString serialPortName() const override;
    bool serialPortPresent(const QString& name) const override;
    QString updateDatabase(const QVersionNumber& configVersion) const override;
};
