#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QTreeWidgetItem;

// Turns a list of paths, each folder directly followed by the paths inside
// it, into tree items, starting at paths[index]. The walk takes the paths
// that begin with prefix; a path that does not ends it, with index left
// before that path. The items are made under parent; without one, the
// caller adds the returned top-level items to its tree.
QList<QTreeWidgetItem*> buildPathTree(
    int& index, const QStringList& paths, const QString& prefix, QTreeWidgetItem* parent);
