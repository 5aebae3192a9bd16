#pragma once

#include "transmitter/TargetDisk.h"

#include <QDir>
#include <QPoint>
#include <QString>
#include <QWidget>

class AppsListModel;
class AppsSortFilterProxyModel;
class LuaApp;
class QCheckBox;
class QItemSelection;
class QLineEdit;
class QListView;
class QProgressDialog;
class QPushButton;
class QSplitter;
class SimpleWebViewer;

// The Lua app manager: the update server's app catalogue as a filtered,
// searchable list beside the selected app's description page, with Install,
// Update and Uninstall for the transmitter's disk. Downloads and removals run
// on threads of their own behind a window-modal progress dialog, which has
// ended before any message about them opens; status texts go to statusChanged.
// Each of them writes only to the transmitter it was asked for.
class AppsManager : public QWidget
{
    Q_OBJECT

public:
    explicit AppsManager(QWidget* parent = nullptr);

    // The transmitter whose disk holds the apps' files; its model is the one
    // of the compatibility filter, which takes effect with its next pass.
    void setTransmitter(const TargetDisk& disk);
    // Installs or updates the app of a row of the app list model.
    void startDownload(int row);
    // Removes the app of a row from the transmitter it was asked for, on a
    // thread of its own, and reports the outcome once it has ended.
    void uninstallApp(int row, const TargetDisk& disk);
    // Ends a running install or update as failed because the transmitter
    // went away, taking back what it wrote.
    void stop();
    // The transmitter is back: which apps are installed is looked at again.
    void refreshInstalled();
    QString getAppsFoundText() const;

signals:
    void statusChanged(QString message, int timeout = 0);
    // The app catalogue could not be downloaded.
    void error();

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void onCustomMenuRequested(const QPoint& point);
    void onAppDownloaderFinished();
    void onAppFilterTextChanged(const QString& text);
    void onInstallAppClicked();
    void onUninstallAppClicked();

private:
    void onSelectionChanged(const QItemSelection& selected);
    void onCatalogueError(const QString& message);
    // done: removed whole from the transmitter the step began on, also when that one went at the end.
    void onUninstalled(const LuaApp& app, bool removed, bool done, const QString& reason);
    // Install and update: the same download under another name.
    void beginDownload(int row, const QString& message, const QString& logLine);
    bool isInstalled(int row) const;
    // The progress dialog ends before a message box opens: its own timer
    // would show it over the box, which then could not be answered.
    void endProgress();
    // Install for an app not installed, Uninstall for an installed one.
    void updateButtons();
    void reportCount();

    QDir rootDir;
    TargetDisk transmitter;
    int currentRow = -1;
    QListView* appsView;
    AppsListModel* appsModel;
    AppsSortFilterProxyModel* proxyModel;
    QLineEdit* searchEdit;
    QPushButton* clearSearchButton;
    QSplitter* splitter;
    SimpleWebViewer* webViewer;
    QPushButton* installButton;
    QPushButton* uninstallButton;
    QProgressDialog* progressDialog;
};
