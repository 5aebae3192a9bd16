#pragma once

#include "telemetry/TelemetryProperties.h"

#include <QColor>
#include <QDialog>
#include <QString>

class QCheckBox;
class QColorDialog;
class QComboBox;
class QDoubleSpinBox;
class QPushButton;

// Edits one chart curve's settings as a live preview: every edit is sent at
// once as a whole record, Cancel sends back the record the dialog was filled
// with, OK keeps what is shown and can store colour, range and unit as the
// parameter's defaults. A chart keeps one and fills it again for each curve.
class WidgetGraphProperties : public QDialog
{
    Q_OBJECT

public:
    WidgetGraphProperties(const TelemetryProperties& p, const QString& label, QWidget* parent = nullptr);

    // Fills the dialog for a curve without emitting anything.
    void setProperties(const TelemetryProperties& p, const QString& label);
    // The working copy as last sent.
    const TelemetryProperties& currentProperties() const { return current; }

signals:
    void propertiesChanged(TelemetryProperties p);

public slots:
    void reject() override;
    void accept() override;

private slots:
    void setColor(QColor color);
    void acceptColor(QColor color);
    void rejectColor();
    void openColorDialog();
    void lineWidthChanged(double val);
    void fillChartChanged(bool val);
    void transparencyChanged(double val);
    void showGridChanged(bool val);
    void autoRangeChanged(bool);
    void fixedRangeChanged(bool val);
    void minChanged(double);
    void maxChanged(double);
    void unitChanged(QString unit);

private:
    void changed();
    void paintSwatch();
    // current with no curve named, so that late signals of the hidden dialog change nothing.
    void forgetCurve();

    bool updating = false;
    TelemetryProperties current;
    TelemetryProperties initial;
    QString label;
    QColor colorBeforePicker;
    QColorDialog* colorDialog;
    QPushButton* colorButton;
    QCheckBox* fillCheck;
    QDoubleSpinBox* transparencySpin;
    QDoubleSpinBox* lineWidthSpin;
    QCheckBox* gridCheck;
    QCheckBox* autoRangeCheck;
    QCheckBox* lockCheck;
    QCheckBox* defaultCheck;
    QDoubleSpinBox* minSpin;
    QDoubleSpinBox* maxSpin;
    QComboBox* unitCombo;
    QWidget* unitLabel;
};
