#pragma once

class QObject;
class QString;
class QVersionNumber;

// What the settings ask of the process-wide services. The services live in
// the libraries above this one, so start-up, which creates them, answers
// through this.
class ServiceHooks
{
public:
    virtual ~ServiceHooks() = default;

    // The serial worker, whose slots the settings invoke queued by name.
    virtual QObject* serialWorker() const = 0;
    virtual QString serialPortName() const = 0;
    // Whether the machine lists a port of that name.
    virtual bool serialPortPresent(const QString& name) const = 0;
    // Brings the library database up to date with settings of the given
    // version; the reason when it could not, else nothing.
    virtual QString updateDatabase(const QVersionNumber& configVersion) const = 0;
};
