/*
 * Lets the user pick a PNG file and an image size, draws the chart off screen at that size and
 * writes the result. The fields start from the application configuration, and confirming stores
 * them there again before the file is written. Confirming runs in a fixed order: the overwrite
 * question, the drawing, the saving and then the opening of the image. A refused overwrite or a
 * failed save returns early and leaves the dialog open with its fields as they were.
 */
#include "views/WidgetGraphExport.h"

#include "core/AppConfig.h"
#include "framework/UserPrompt.h"
#include "views/WidgetGraph.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QSpinBox>
#include <QUrl>
#include <QVBoxLayout>

WidgetGraphExport::WidgetGraphExport(WidgetGraph* chart, QWidget* parent)
    : QDialog(parent, Qt::Dialog)
    , chart(chart)
{
    const AppConfig& config = AppConfig::instance();
    setWindowTitle(tr("Export image"));
    setWindowModality(Qt::WindowModal);
    // The dialog deletes itself once closed, so it must be created with new, and its pointer must
    // not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumWidth(400);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(tr("Export settings"), this);
    auto* groupLayout = new QVBoxLayout(group);
    titleLabel = new QLabel(tr("<b>Exported image</b>"), group);
    groupLayout->addWidget(titleLabel);
    auto* pathRow = new QHBoxLayout;
    pathEdit = new QLineEdit(config.bmpExportPath, group);
    pathEdit->setObjectName(QStringLiteral("pathEdit"));
    auto* fileButton = new QPushButton(tr("Set file..."), group);
    fileButton->setObjectName(QStringLiteral("fileButton"));
    fileButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    pathRow->addWidget(pathEdit);
    pathRow->addWidget(fileButton);
    groupLayout->addLayout(pathRow);
    auto* form = new QFormLayout;
    widthSpin = new QSpinBox(group);
    widthSpin->setObjectName(QStringLiteral("widthSpin"));
    // The range has to precede the value, because a spin box clamps to the limits in force: with
    // Qt's initial maximum of 99, a remembered width of 800 would turn into 99. A remembered width
    // of 5000 shows as 2000.
    widthSpin->setRange(200, 2000);
    widthSpin->setSuffix(QStringLiteral("px"));
    widthSpin->setValue(config.bmpExportWidth);
    heightSpin = new QSpinBox(group);
    heightSpin->setObjectName(QStringLiteral("heightSpin"));
    heightSpin->setRange(150, 2000);
    heightSpin->setSuffix(QStringLiteral("px"));
    heightSpin->setValue(config.bmpExportHeight);
    form->addRow(tr("Image width"), widthSpin);
    form->addRow(tr("Image height"), heightSpin);
    groupLayout->addLayout(form);
    layout->addWidget(group);
    layout->addStretch();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &WidgetGraphExport::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &WidgetGraphExport::reject);
    connect(fileButton, &QPushButton::clicked, this, &WidgetGraphExport::openFileDialog);
}

void WidgetGraphExport::openFileDialog()
{
    const QString path = UserPrompt::getSaveFileName(
        this, tr("Export PNG image"), pathEdit->text(), tr("PNG images (*.png)"), QStringLiteral("png"));
    // An empty result leaves the path field as it was.
    if (path.isEmpty())
        return;
    pathEdit->setText(path);
    fileChosen = true;
}

void WidgetGraphExport::accept()
{
    const QString path = pathEdit->text();
    // A file picked in the file dialog was confirmed there already.
    if (!fileChosen && QFileInfo::exists(path)
        && !UserPrompt::question(this, tr("File exists"), tr("File exists. Overwrite?")))
        return;

    const QPixmap image = chart->renderPixmap(widthSpin->value(), heightSpin->value());
    // Remembered even when saving fails.
    AppConfig::instance().setBitmapExport(path, widthSpin->value(), heightSpin->value());

    // QSaveFile gathers the data in a temporary file and replaces the target only in commit(), so
    // a failed write leaves an existing image untouched. The chain stops at the first step that
    // fails, so commit() is not reached after a failed open or write.
    QSaveFile file(path);
    QImageWriter writer(&file, "PNG");
    const bool saved = file.open(QIODevice::WriteOnly) && writer.write(image.toImage()) && file.commit();
    if (!saved) {
        // Failures to open or commit are described by the file. When the file reports no error,
        // the writer is asked, as the encoding itself may have failed.
        const QString reason
            = file.error() != QFileDevice::NoError ? file.errorString() : writer.errorString();
        // The dialog stays open so that another file can be chosen.
        UserPrompt::critical(this, tr("Error"),
            RichText(tr("<b>Unable to save image:</b><ul><li>%1</li><li>%2</li></ul>")).arg(path, reason));
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    QDialog::accept();
}
