#pragma once

#include "transmitter/BackupInfo.h"

#include <QStringList>
#include <QWizardPage>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

// Where the backup goes (the library database with a name and a description,
// or a zip file) with a summary and the list of what it holds, read again
// from the disk when the transmitter is back after it went. "Back up" starts
// the run; there is no way back after it.
class BackupInformationPage : public QWizardPage
{
    Q_OBJECT

public:
    // The database takes backups of up to 32 MiB; above 8 MiB it asks first.
    static constexpr qint64 DatabaseLimit = 33554432;
    static constexpr qint64 DatabaseAdvice = 8388608;

    explicit BackupInformationPage(QWidget* parent);

    void initializePage() override;
    void cleanupPage() override;
    bool validatePage() override;
    bool isComplete() const override;

signals:
    void saveLocationChanged(BackupInfo info);
    // The selection is wanted again, as the disk holds it now (it is back
    // after it went, and may have changed meanwhile).
    void selectionWanted();

public slots:
    void setBackupPaths(const QStringList& paths) { selection = paths; }

private slots:
    void saveToDbChecked(bool checked);
    void saveToFileChecked(bool checked);

private:
    // The summary and the contents of the selection as the disk holds them now.
    void showSelection();
    // The disk is back: the selection is read again, and shown.
    void readSelectionAgain();
    qint64 totalSize() const;
    bool validateDatabase(qint64 total);
    bool validateFile();

    QLabel* summary;
    QRadioButton* toDatabase;
    QLabel* nameLabel;
    QLineEdit* nameEdit;
    QLabel* descriptionLabel;
    QPlainTextEdit* descriptionEdit;
    QRadioButton* toFile;
    QLineEdit* pathEdit;
    QPushButton* browse;
    QTreeWidget* contents;
    QStringList selection;
    QString started; // when the page was entered
};
