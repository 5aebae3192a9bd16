#pragma once

#include "online/AppsSource.h"
#include "online/LuaApp.h"
#include "online/PictureBudget.h"

#include <QAbstractListModel>
#include <QPixmap>
#include <QString>
#include <QVector>

#include <memory>
// The Lua app catalogue as a list, one row per app in catalogue order. The
// catalogue is fetched when a view first asks for more rows; each preview
// image is fetched when its row is first shown. Whether an app is installed
// and whether its installed main file is current is read from the
// transmitter's disk on every request, so the list always shows the disk as
// it is. GUI thread only.
class AppsListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles
    {
        VersionRole = Qt::UserRole,
        AuthorRole,
        InstalledRole,
        UpToDateRole, // invalid for an app without a main file
        HardwareRole
    };

    // The longest side of a preview icon as the list shows it, and kept.
    static constexpr int IconSide = 64;

    explicit AppsListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    // The app of a row; it stays unchanged until the catalogue is fetched again.
    const LuaApp* app(int row) const;
    // The first row whose app is the same release as app; -1 when none.
    int rowOf(const LuaApp& app) const;
    // The disk's mount root, below which the apps' files lie.
    QString rootPath;

signals:
    void appsLoaded();
    void error(QString message);

private slots:
    void onAppsInfoDataReady();

private:
    struct PreviewIcon
    {
        bool requested = false;
        QPixmap pixmap;
    };

    void requestPreviewIcon(int row);

    AppsSource source;
    // What the icons being decoded take, until each is made as small as shown.
    std::shared_ptr<PictureBudget> iconBudget = std::make_shared<PictureBudget>();
    QVector<LuaApp> apps;
    // Asked for from data(), which Qt declares const.
    mutable QVector<PreviewIcon> previews;
};
