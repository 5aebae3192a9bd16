#pragma once

#include "core/Vector.h"
#include "devices/base/Device.h"
#include "online/Update.h"
#include "online/UpdatesSource.h"

#include <QVector>
#include <QWizardPage>

class QLabel;
class QListWidget;
class QProgressBar;
class SimpleWebViewer;

// Shows the connected transmitter, fetches the update catalogue and lists
// the updates for the transmitter's hardware id beside the chosen update's
// description page. Next needs one update chosen that can be installed.
class UpdateCheckPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit UpdateCheckPage(QWidget* parent);

    void initializePage() override;
    bool isComplete() const override;
    // An update that cannot be checked whole goes no further.
    bool validatePage() override;

signals:
    void selectedUpdateChanged(Update update);

private slots:
    void onUpdatesDataReady();
    void onUpdatesDataError(const QString& message);
    // The bus engine's list changed; the pointer is the serial thread's, so
    // a copy of the list is read instead.
    void onConnectedDevicesChanged(const Vector<Device>* connectedDevs);

private:
    void onSelectionChanged();

    UpdatesSource source;
    QVector<Update> updates;
    // A catalogue download runs: its first answer counts, later ones are dropped.
    bool searching = false;
    QLabel* deviceLabel;
    QProgressBar* progress;
    QLabel* status;
    QListWidget* list;
    SimpleWebViewer* viewer;
};
