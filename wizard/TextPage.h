#pragma once

#include <QWizardPage>

class QLabel;

// A page of the wizard that only says something: the introduction or the
// closing words of a task. A closing page ends the wizard.
class TextPage : public QWizardPage
{
    Q_OBJECT

public:
    enum Role
    {
        Introduction,
        Closing
    };

    TextPage(const QString& title, const QString& text, Role role, QWidget* parent);

    // Closing words that depend on how the task went.
    void setText(const QString& text);

    int nextId() const override { return role == Closing ? -1 : QWizardPage::nextId(); }

private:
    Role role;
    QLabel* label;
};
