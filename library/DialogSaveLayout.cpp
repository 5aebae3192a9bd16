/*
 * Asks for a name and description and stores them with the window's layout and a small picture of
 * it. The constructor shrinks the picture and builds the form; accept checks the name, copies the
 * input and hands it to the database. The answer closes the dialog or reports why it failed and
 * leaves the input for another try. While an answer is awaited, accept and reject do nothing.
 */
#include "library/DialogSaveLayout.h"

#include "core/AppConfig.h"
#include "framework/UserPrompt.h"
#include "library/DialogForms.h"
#include "storage/DatabaseManager.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QVBoxLayout>

// The screenshot is scaled once, to fit into 320 by 240 with its proportions kept: 1600 by 900
// becomes 320 by 180. The form shows and the library gets this same picture.
DialogSaveLayout::DialogSaveLayout(QPixmap screenshot, QByteArray layoutText, QWidget* parent)
    : QDialog(parent)
    , picture(screenshot.scaled(320, 240, Qt::KeepAspectRatio, Qt::SmoothTransformation))
    , layout(std::move(layoutText))
{
    DialogForms::setUp(
        this, QStringLiteral("DialogSaveLayout"), QSize(582, 322), tr("Save layout to the library"));
    setWindowIcon(QIcon(QStringLiteral(":/Icons/Program/Resources/favicon.png")));

    auto* verticalLayout2 = new QVBoxLayout(this);
    verticalLayout2->setObjectName(QStringLiteral("verticalLayout_2"));
    auto* groupBox = new QGroupBox(tr("Save layout"), this);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    auto* verticalLayout4 = new QVBoxLayout(groupBox);
    verticalLayout4->setObjectName(QStringLiteral("verticalLayout_4"));
    auto* horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    verticalLayout4->addLayout(horizontalLayout);
    labelImage = new QLabel(tr("Image"), groupBox);
    labelImage->setObjectName(QStringLiteral("labelImage"));
    // Equal minimum and maximum fix the label at the largest size a picture can have, so a flatter
    // or narrower one is centred and the form beside it does not shift.
    labelImage->setMinimumSize(320, 240);
    labelImage->setMaximumSize(320, 240);
    labelImage->setAlignment(Qt::AlignCenter);
    horizontalLayout->addWidget(labelImage);
    auto* groupBox2 = new QGroupBox(groupBox);
    groupBox2->setObjectName(QStringLiteral("groupBox_2"));
    horizontalLayout->addWidget(groupBox2);
    auto* verticalLayout3 = new QVBoxLayout(groupBox2);
    verticalLayout3->setObjectName(QStringLiteral("verticalLayout_3"));
    auto* verticalLayout = new QVBoxLayout;
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout3->addLayout(verticalLayout);
    auto* label = new QLabel(tr("Layout name"), groupBox2);
    label->setObjectName(QStringLiteral("label"));
    layoutName = new QLineEdit(groupBox2);
    layoutName->setObjectName(QStringLiteral("layoutName"));
    auto* layoutDescription = new QLabel(tr("Description"), groupBox2);
    layoutDescription->setObjectName(QStringLiteral("layoutDescription"));
    textDescription = new QTextEdit(groupBox2);
    textDescription->setObjectName(QStringLiteral("textDescription"));
    verticalLayout->addWidget(label);
    verticalLayout->addWidget(layoutName);
    verticalLayout->addWidget(layoutDescription);
    verticalLayout->addWidget(textDescription);
    verticalLayout2->addWidget(groupBox);
    DialogForms::addOkCancel(this, verticalLayout2);

    // Replaces the label's text.
    labelImage->setPixmap(picture);
}

void DialogSaveLayout::accept()
{
    // Checked before the storing state is set, so a refused OK leaves the dialog ready for input.
    if (layoutName->text().isEmpty()) {
        UserPrompt::information(this, tr("Info"), tr("Please set the layout name"));
        return;
    }
    if (DialogForms::isStoring(this))
        return;
    DialogForms::setStoring(this, true);
    DatabaseManager* database = AppConfig::instance().database;
    // The input is read from the widgets here, and the storing function below gets its own copies
    // of it, of the picture and of the layout. It uses neither the dialog nor its widgets, so it
    // does not matter what becomes of them before it runs.
    const QString name = layoutName->text();
    const QString description = textDescription->toPlainText();
    // The picture is encoded where the layout is stored: the window waits for none of it.
    database->writeAside(
        this, tr("The layout \"%1\" was not stored in the library.").arg(name),
        [database, picture = picture, layout = layout, name, description] {
            return database->insertLayout(picture, layout, name, description);
        },
        [this](const LibraryOutcome& outcome) {
            // Comes before the outcome is looked at, so the buttons work again after a failure
            // too.
            DialogForms::setStoring(this, false);
            if (outcome.done) {
                // The base class version, since the override would start storing anew.
                QDialog::accept();
                return;
            }
            UserPrompt::critical(this, tr("Layout error"),
                RichText(tr("<b>Unable to save layout:</b><ul><li>%1</li></ul>")).arg(outcome.why));
        });
}

void DialogSaveLayout::reject()
{
    if (!DialogForms::isStoring(this))
        QDialog::reject();
}
