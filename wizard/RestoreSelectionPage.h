#pragma once

#include "transmitter/BackupSource.h"

#include <QWizardPage>

class BackupsView;
class QLineEdit;
class QTabWidget;
class QTextEdit;
class QTreeWidget;

// The backup to restore: one stored in the library (with its description
// and contents) or a zip file, typed in or browsed to, which may also be the
// firmware package of the transmitter's model. "Recover" starts the restore,
// on the file tab once a path is given; a backup of another
// model is restored only when the user confirms it.
class RestoreSelectionPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit RestoreSelectionPage(QWidget* parent);

    void initializePage() override;
    bool validatePage() override;
    bool isComplete() const override;

signals:
    void backupSelected(BackupSource source);

private:
    bool validateDatabase();
    bool validateFile();
    void showDetails(const QModelIndex& current);
    // True when the backup is of this transmitter's model or the user wants it all the same.
    bool confirmModel(int backupHwId);

    QTabWidget* tabs;
    BackupsView* view;
    QTextEdit* description;
    QTreeWidget* contents;
    QLineEdit* pathEdit;
};
