#pragma once

#include "views/DialProperties.h"

#include <QDialog>

class QCheckBox;
class QDoubleSpinBox;

// The dial's range dialog. Every change is sent at once to the dial as a
// whole record, so the dial previews it; Cancel sends the record the dialog
// opened with. A manual range never gets narrower than 0.1.
class WidgetDialProperties : public QDialog
{
    Q_OBJECT

public:
    WidgetDialProperties(const DialProperties& properties, QWidget* parent = nullptr);

    QCheckBox* autoRangeBox() const { return autoRangeCheck; }
    QDoubleSpinBox* minimumBox() const { return minSpin; }
    QDoubleSpinBox* maximumBox() const { return maxSpin; }
    const DialProperties& editedProperties() const { return edited; }

signals:
    void propertiesChanged(DialProperties p);

public slots:
    void accept() override;
    void reject() override;
    void autoRangeChanged(bool val);
    void minChanged(double val);
    void maxChanged(double val);

private:
    // Shows a value the dialog chose itself, without taking it as an edit.
    static void showValue(QDoubleSpinBox* box, double value);

    QCheckBox* autoRangeCheck;
    QDoubleSpinBox* minSpin;
    QDoubleSpinBox* maxSpin;
    DialProperties edited;
    DialProperties initial;
};
