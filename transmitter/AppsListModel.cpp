/*
 * Presents the catalogue of Lua apps as a flat list and fills in each row's icon lazily. A view's
 * fetchMore() starts the source's load, whose dataReady signal inserts the rows in one go. Asking
 * for a row's decoration starts its icon download; the image is then decoded, shrunk and stored,
 * and dataChanged makes the view ask again. The apps and previews vectors run in parallel by row,
 * so they are filled and cleared together.
 */
#include "transmitter/AppsListModel.h"

#include "online/DownloadLimits.h"
#include "online/File.h"
#include "online/FileDownloader.h"
#include "online/FileHash.h"
#include "transmitter/TransmitterLog.h"

#include <QIcon>
#include <QImage>

AppsListModel::AppsListModel(QObject* parent)
    : QAbstractListModel(parent)
{
    // The rows are in before the news goes out.
    connect(&source, &AppsSource::dataReady, this, &AppsListModel::onAppsInfoDataReady);
    connect(&source, &AppsSource::dataReady, this, &AppsListModel::appsLoaded);
    connect(&source, &AppsSource::error, this, &AppsListModel::error);
}

int AppsListModel::rowCount(const QModelIndex&) const
{
    return apps.size();
}

const LuaApp* AppsListModel::app(int row) const
{
    // The pointer leads into apps, so it holds only until fetchMore() clears the rows.
    return row >= 0 && row < apps.size() ? &apps.at(row) : nullptr;
}

int AppsListModel::rowOf(const LuaApp& wanted) const
{
    for (int row = 0; row < apps.size(); ++row) {
        const LuaApp& app = apps.at(row);
        // Compared by value, so an app copied before a reload is found again at its new row.
        if (app.name == wanted.name && app.version == wanted.version && app.author == wanted.author
            && app.releaseDate == wanted.releaseDate && app.hw == wanted.hw)
            return row;
    }
    return -1;
}

QVariant AppsListModel::data(const QModelIndex& index, int role) const
{
    // Past this check the row is within apps, which the unchecked at() and previews[] below rely
    // on.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const LuaApp& app = apps.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return app.name.text();
    case Qt::DecorationRole: {
        PreviewIcon& preview = previews[index.row()];
        if (!preview.requested) {
            // Set before the request, so repeated painting starts one download per row; a failed
            // icon is not tried again until the rows are reloaded.
            preview.requested = true;
            if (app.previewIcon.isValid())
                const_cast<AppsListModel*>(this)->requestPreviewIcon(index.row());
        }
        return QIcon(preview.pixmap);
    }
    case VersionRole:
        return app.version.text();
    case AuthorRole:
        return app.author.text();
    case InstalledRole:
        return app.isInstalled(rootPath);
    case UpToDateRole: {
        const File* main = app.getMainFile();
        // Without a main file the answer is an invalid QVariant, distinct from false for an
        // outdated or absent one.
        if (!main)
            return QVariant();
        const QString path = app.mainFilePath(rootPath);
        return !path.isEmpty() && checkFileHash(path, main->hash, QCryptographicHash::Sha1);
    }
    case HardwareRole:
        return QVariant::fromValue(app.hw);
    default:
        return QVariant();
    }
}

bool AppsListModel::canFetchMore(const QModelIndex&) const
{
    return !source.loaded;
}

void AppsListModel::fetchMore(const QModelIndex&)
{
    if (source.loaded)
        return;
    if (!apps.isEmpty()) {
        // The last row is inclusive: three apps give 0 to 2. An empty list would give -1, hence
        // the check above.
        beginRemoveRows(QModelIndex(), 0, apps.size() - 1);
        apps.clear();
        previews.clear();
        endRemoveRows();
    }
    source.load();
}

void AppsListModel::onAppsInfoDataReady()
{
    // Rows already present stay as they are; fetchMore() empties the list before it loads.
    if (!apps.isEmpty())
        return;
    const QVector<LuaApp> loaded = AppsSource::getApps();
    if (loaded.isEmpty())
        return;
    beginInsertRows(QModelIndex(), 0, loaded.size() - 1);
    apps = loaded;
    previews = QVector<PreviewIcon>(loaded.size());
    endInsertRows();
}

void AppsListModel::requestPreviewIcon(int row)
{
    const QUrl url = apps.at(row).previewIcon;
    // The model is the parent: a download still running goes with it.
    auto* downloader = new FileDownloader(url, this);
    connect(downloader, &FileDownloader::finished, this, [this, downloader, row, url] {
        // Deletion waits for the event loop, so the error text and data can still be read below.
        downloader->deleteLater();
        const QString failure = downloader->getErrorText();
        if (!failure.isEmpty()) {
            qCDebug(lcTransmitter).noquote()
                << "Preview icon" << url.toDisplayString() << "not shown:" << failure;
            return;
        }
        DownloadLimits::decodeImageLater(downloader->getData(), this,
            [this, row, url](const QImage& image, const QString& reason, bool) {
                if (image.isNull()) {
                    qCDebug(lcTransmitter).noquote()
                        << "Preview icon" << url.toDisplayString() << "not shown:" << reason;
                    return;
                }
                // Kept at the size it is shown, which gives the rest back.
                const QImage shown = image.width() > IconSide || image.height() > IconSide
                    ? image.scaled(IconSide, IconSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                    : image;
                // Returns the decoded size, not the scaled one, and does so before the row check,
                // so that an icon dropped there returns its share too.
                iconBudget->giveBack(image.size());
                // The catalogue may have been fetched again meanwhile.
                if (row >= apps.size() || apps.at(row).previewIcon != url)
                    return;
                previews[row].pixmap = QPixmap::fromImage(shown);
                const QModelIndex changed = index(row);
                emit dataChanged(changed, changed, { Qt::DecorationRole });
            },
            { QSize(), iconBudget });
    });
    downloader->start();
}
