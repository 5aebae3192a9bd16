#pragma once

#include <QWizardPage>

class BackupsView;
class QTextEdit;

// The backup viewer: the stored backups with the description of the one
// chosen, and "Delete backup" in the context menu.
class ManageBackupsManagePage : public QWizardPage
{
    Q_OBJECT

public:
    explicit ManageBackupsManagePage(QWidget* parent);

    void initializePage() override;
    void cleanupPage() override;
    int nextId() const override { return -1; }

private slots:
    void onCustomMenuRequested(const QPoint& point);

private:
    BackupsView* view;
    QTextEdit* description;
};
