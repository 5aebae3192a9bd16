/*
 * Builds the parts that dialogs have in common, giving each widget a parent, so that Qt deletes it
 * with the dialog, and an object name. Calls build on one another: addSplitter() installs the
 * dialog's layout, the group boxes go into the splitter, and the button row is added to that
 * layout last. The object name of the button box also carries function, because setStoring() and
 * isStoring() find the box by it.
 */
#include "library/DialogForms.h"

#include "library/WidgetModel.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTextEdit>
#include <QVBoxLayout>

namespace DialogForms {

namespace {

// Returns the pointer in its own type, so that an object can be created, named and used in one
// expression.
template<typename Widget> Widget* named(Widget* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

} // namespace

void setUp(QDialog* dialog, const QString& objectName, const QSize& size, const QString& title)
{
    dialog->setObjectName(objectName);
    dialog->resize(size);
    dialog->setWindowTitle(title);
    // Clears just the help button's flag and keeps the others. Qt hides a visible window when its
    // flags change, so this belongs before the dialog is shown.
    dialog->setWindowFlags(dialog->windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

QDialogButtonBox* addOkCancel(QDialog* dialog, QLayout* layout)
{
    auto* buttonBox
        = named(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, dialog),
            QStringLiteral("buttonBox"));
    layout->addWidget(buttonBox);
    // QDialog::accept is virtual, so a dialog that overrides it, such as DialogEditLog, gets its
    // own version called.
    QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttonBox;
}

void setStoring(QDialog* dialog, bool storing)
{
    // Needs addOkCancel() to have run on this dialog, as findChild() gives null when no child has
    // the name. The enabled state of the box is the only record that storing is under way.
    dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->setEnabled(!storing);
}

bool isStoring(const QDialog* dialog)
{
    // A child of a disabled widget counts as disabled too, so this is also true while the whole
    // dialog is disabled.
    return !dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->isEnabled();
}

QSplitter* addSplitter(QDialog* dialog)
{
    auto* layout = named(new QVBoxLayout(dialog), QStringLiteral("verticalLayout_3"));
    auto* splitter = named(new QSplitter(Qt::Horizontal, dialog), QStringLiteral("splitter"));
    layout->addWidget(splitter);
    return splitter;
}

WidgetModel* addModelChooser(QSplitter* splitter, const QString& title)
{
    // A splitter takes in a child widget created with it as parent, so no addWidget() call is
    // needed.
    auto* groupBox = named(new QGroupBox(title, splitter), QStringLiteral("groupBox"));
    groupBox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto* widgetModels = named(new WidgetModel(groupBox), QStringLiteral("widgetModels"));
    widgetModels->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    (new QVBoxLayout(groupBox))->addWidget(widgetModels);
    widgetModels->setEditingEnabled(false);
    widgetModels->setButtonsVisible(true);
    return widgetModels;
}

void addModelRow(
    QDialog* dialog, WidgetModel* browser, const QString& hint, const std::function<void(int)>& chosen)
{
    auto* row = named(new QHBoxLayout, QStringLiteral("horizontalLayout_3"));
    row->setSizeConstraint(QLayout::SetMinimumSize);
    // The cast relies on the dialog already having a box layout, such as the one from
    // addSplitter(). Adding the row first gives it a place in the dialog before it is filled.
    static_cast<QBoxLayout*>(dialog->layout())->addLayout(row);
    auto* hintLabel = named(new QLabel(hint, dialog), QStringLiteral("hintLabel"));
    row->addWidget(hintLabel);
    row->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    QPushButton* ok = addOkCancel(dialog, row)->button(QDialogButtonBox::Ok);
    // Stays off until the browser reports a model other than 0.
    ok->setEnabled(false);
    // The hint and the callback are captured by value because the lambda outlives this call; the
    // dialog as context ends the connection with it.
    QObject::connect(browser, &WidgetModel::modelSelected, dialog, [hintLabel, ok, hint, chosen](int model) {
        // Model 12 enables Ok and clears the hint; 0 disables Ok and brings the hint back. The
        // callback, if given, is told in both cases.
        ok->setEnabled(model != 0);
        hintLabel->setText(model != 0 ? QString() : hint);
        if (chosen)
            chosen(model);
    });
}

LogFields addLogFields(QSplitter* splitter, const QString& objectName, const QString& title,
    const QString& nameLabel, const QString& descriptionLabel)
{
    auto* group = named(new QGroupBox(title, splitter), objectName);
    auto* layout = new QVBoxLayout(group);
    // The fields are created before their labels, but their place on screen follows the
    // addWidget() calls below: each label above its field.
    const LogFields fields { named(new QLineEdit(group), QStringLiteral("name")),
        named(new QTextEdit(group), QStringLiteral("description")) };
    layout->addWidget(named(new QLabel(nameLabel, group), QStringLiteral("nameLabel")));
    layout->addWidget(fields.name);
    layout->addWidget(named(new QLabel(descriptionLabel, group), QStringLiteral("descriptionLabel")));
    layout->addWidget(fields.description);
    return fields;
}

} // namespace DialogForms
