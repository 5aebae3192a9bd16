#pragma once

#include <QFileSystemModel>
#include <QHash>
#include <QPersistentModelIndex>
#include <QSet>
#include <QStringList>

// A file-system model with a check box in front of every name (column 0).
// Checking a folder checks everything loaded below it, and rows loaded later
// under a checked folder come checked; a folder is partially checked when
// its checkable children differ, and so are all its ancestors. A page may fix
// an item's flags (for instance take away ItemIsEnabled to grey a folder
// that every backup must hold); rows loaded below it take the same flags.
class CheckableFileSystemModel : public QFileSystemModel
{
    Q_OBJECT

public:
    // The state and the column-0 flags of one item the model has seen.
    struct ItemCheckInfo
    {
        qint32 state = Qt::Unchecked;
        qint32 flags = 0;
    };

    explicit CheckableFileSystemModel(QObject* parent = nullptr);

    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    void setItemFlags(const QModelIndex& index, Qt::ItemFlags flags);
    // Downward: every loaded checkable descendant takes the state.
    void setChildrenCheckState(const QModelIndex& parent, Qt::CheckState state);
    // Upward: the parent becomes the state when all its checkable children
    // have it, partially checked otherwise, and so on to the top.
    void updateParentCheckState(const QModelIndex& index, Qt::CheckState state);

    // The checked items whose folder is not checked as a whole, relative to
    // the root: enough to check the same again in a model read anew.
    QStringList checkedPaths() const;
    // Checks each of these items, relative to the root, as soon as its row is read.
    void checkWhenRead(const QStringList& paths);

signals:
    // The root folder disappeared (the disk was unplugged); once per disappearance.
    void rootPathRemoved();

private slots:
    void onNewRows(const QModelIndex& parent, int first, int last);

private:
    bool owns(const QModelIndex& index) const;
    // The item's entry, made with its current flags when it has none.
    ItemCheckInfo& entry(const QModelIndex& index);
    Qt::CheckState storedState(const QModelIndex& index) const;
    void checkRoot();

    bool rootLoaded = false;
    QHash<QPersistentModelIndex, ItemCheckInfo> items;
    QSet<QString> toCheck; // relative to the root, checked once read
};
