#pragma once

#include <QString>
#include <QVector>

class QWidget;
class QWizardPage;

// One task of the transmitter wizard: a set of at most ten pages that the
// wizard numbers from the set's base id (10 for the first set, 20 for the
// second, ...). The last page of a set ends the wizard, so no set runs
// into the next one. Title and description label the task's link on the
// intro page, translated when the set is made.
class TransmitterPages
{
public:
    TransmitterPages(const QString& title, const QString& description)
        : taskTitle(title)
        , taskDescription(description)
    {
    }
    virtual ~TransmitterPages() = default;

    virtual int firstPage() = 0;
    virtual int lastPage() = 0;
    // The set's pages in page order, made with the wizard as parent; exactly
    // lastPage() - firstPage() + 1 of them. Connects them among themselves.
    virtual QVector<QWizardPage*> createPages(QWidget* wizard) = 0;

    QString title() const { return taskTitle; }
    QString description() const { return taskDescription; }

private:
    QString taskTitle;
    QString taskDescription;
};
