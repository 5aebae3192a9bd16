#pragma once

#include <QWizardPage>

class TransmitterPages;

// The wizard's first page: one command link per task. It is a final page
// (its Finish button reads "Exit") except for the moment a link moves the
// wizard to the first page of its task.
class IntroPage : public QWizardPage
{
    Q_OBJECT

public:
    IntroPage(const QVector<TransmitterPages*>& sets, int firstBase, QWidget* parent);

    int nextId() const override { return nextPageId; }

private:
    int nextPageId = -1;
};
