#pragma once

#include <QByteArray>
#include <QDialog>
#include <QPixmap>

class QLabel;
class QLineEdit;
class QTextEdit;

// Stores the current window layout in the database under a name, with a
// description and a small picture of the window.
class DialogSaveLayout : public QDialog
{
    Q_OBJECT

public:
    DialogSaveLayout(QPixmap screenshot, QByteArray layout, QWidget* parent);

public slots:
    void accept() override;
    // Not while the library stores what OK asked for: the dialog waits for its answer.
    void reject() override;

private:
    QPixmap picture;
    QByteArray layout;
    QLabel* labelImage;
    QLineEdit* layoutName;
    QTextEdit* textDescription;
};
