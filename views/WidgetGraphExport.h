#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QSpinBox;
class WidgetGraph;

// Saves what a chart shows as a PNG image of a chosen size, proposing the
// file and size used last time, and opens the saved image.
class WidgetGraphExport : public QDialog
{
    Q_OBJECT

public:
    WidgetGraphExport(WidgetGraph* chart, QWidget* parent = nullptr);

public slots:
    void accept() override;

private slots:
    void openFileDialog();

private:
    QLabel* titleLabel;
    QLineEdit* pathEdit;
    QSpinBox* widthSpin;
    QSpinBox* heightSpin;
    WidgetGraph* chart;
    bool fileChosen = false;
};
