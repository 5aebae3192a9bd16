#include "library/DialogForms.h"

#include "library/WidgetModel.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QTextEdit>
#include <QVBoxLayout>

namespace DialogForms {

namespace {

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
    dialog->setWindowFlags(dialog->windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

QDialogButtonBox* addOkCancel(QDialog* dialog, QLayout* layout)
{
    auto* buttonBox
        = named(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, dialog),
            QStringLiteral("buttonBox"));
    layout->addWidget(buttonBox);
    QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttonBox;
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
    auto* groupBox = named(new QGroupBox(title, splitter), QStringLiteral("groupBox"));
    groupBox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto* widgetModels = named(new WidgetModel(groupBox), QStringLiteral("widgetModels"));
    widgetModels->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    (new QVBoxLayout(groupBox))->addWidget(widgetModels);
    widgetModels->setEditingEnabled(false);
    widgetModels->setButtonsVisible(true);
    return widgetModels;
}

LogFields addLogFields(QSplitter* splitter, const QString& objectName, const QString& title,
    const QString& nameLabel, const QString& descriptionLabel)
{
    auto* group = named(new QGroupBox(title, splitter), objectName);
    auto* layout = new QVBoxLayout(group);
    const LogFields fields { named(new QLineEdit(group), QStringLiteral("name")),
        named(new QTextEdit(group), QStringLiteral("description")) };
    layout->addWidget(named(new QLabel(nameLabel, group), QStringLiteral("nameLabel")));
    layout->addWidget(fields.name);
    layout->addWidget(named(new QLabel(descriptionLabel, group), QStringLiteral("descriptionLabel")));
    layout->addWidget(fields.description);
    return fields;
}

} // namespace DialogForms
