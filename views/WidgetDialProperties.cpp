/*
 * Edits a dial's range in a working copy and emits the whole copy after an edit, so the receiver
 * needs no separate apply step. When one limit comes too close to the other, the slots move it
 * back to the smallest span, show it in its box silently and then emit. accept emits the copy once
 * more; reject first puts the opening record back.
 */
#include "views/WidgetDialProperties.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The narrowest manual range.
constexpr double MinimumSpan = 0.1;

} // namespace

WidgetDialProperties::WidgetDialProperties(const DialProperties& properties, QWidget* parent)
    : QDialog(parent)
    , autoRangeCheck(new QCheckBox(tr("Automatic range")))
    , minSpin(new QDoubleSpinBox)
    , maxSpin(new QDoubleSpinBox)
    , edited(properties)
    , initial(properties)
{
    setWindowFlag(Qt::Window);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setWindowTitle(tr("Dial properties"));

    auto* group = new QGroupBox(tr("Dial properties"));
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(autoRangeCheck);
    auto* form = new QFormLayout;
    form->addRow(tr("Manual range: Maximum"), maxSpin);
    form->addRow(tr("Manual range: Minimum"), minSpin);
    groupLayout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addStretch();
    layout->addWidget(buttons);

    // Decimals and limits are set before the values, because a spin box rounds and clamps what it
    // is given: the default range would cut 250 to 99.99.
    for (QDoubleSpinBox* box : { minSpin, maxSpin }) {
        box->setDecimals(2);
        box->setRange(-1000000, 1000000);
    }
    autoRangeCheck->setChecked(properties.autoRange);
    minSpin->setEnabled(!properties.autoRange);
    maxSpin->setEnabled(!properties.autoRange);
    minSpin->setValue(properties.min);
    maxSpin->setValue(properties.max);

    // Connected after the boxes are filled, so that opening the dialog emits nothing.
    connect(autoRangeCheck, &QCheckBox::toggled, this, &WidgetDialProperties::autoRangeChanged);
    connect(minSpin, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
        &WidgetDialProperties::minChanged);
    connect(maxSpin, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
        &WidgetDialProperties::maxChanged);
    connect(buttons, &QDialogButtonBox::accepted, this, &WidgetDialProperties::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &WidgetDialProperties::reject);
}

void WidgetDialProperties::showValue(QDoubleSpinBox* box, double value)
{
    // Unblocked, setValue would emit valueChanged and run minChanged or maxChanged again inside
    // the first call.
    const QSignalBlocker blocker(box);
    box->setValue(value);
}

void WidgetDialProperties::autoRangeChanged(bool val)
{
    edited.autoRange = val;
    minSpin->setEnabled(!val);
    maxSpin->setEnabled(!val);
    // Equal limits are no usable manual range: 5 and 5 become 5 and 5.1.
    if (!val && edited.max - edited.min <= MinimumSpan) {
        edited.max = edited.min + MinimumSpan;
        showValue(maxSpin, edited.max);
    }
    emit propertiesChanged(edited);
}

void WidgetDialProperties::minChanged(double val)
{
    // The limit being edited gives way, not the other one: with a maximum of 10, entering 9.95
    // gives 9.9.
    if (edited.max - val <= MinimumSpan) {
        edited.min = edited.max - MinimumSpan;
        showValue(minSpin, edited.min);
    } else {
        edited.min = val;
    }
    emit propertiesChanged(edited);
}

void WidgetDialProperties::maxChanged(double val)
{
    if (val - edited.min <= MinimumSpan) {
        edited.max = edited.min + MinimumSpan;
        showValue(maxSpin, edited.max);
    } else {
        edited.max = val;
    }
    emit propertiesChanged(edited);
}

void WidgetDialProperties::accept()
{
    emit propertiesChanged(edited);
    QDialog::accept();
}

void WidgetDialProperties::reject()
{
    // Restored before the signal, so the receiver drops the previewed edits. Escape ends up here
    // too.
    edited = initial;
    emit propertiesChanged(edited);
    QDialog::reject();
}
