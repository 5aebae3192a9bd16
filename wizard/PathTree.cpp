/*
 * Builds the tree in one pass over the list, with each recursion level handling one folder and all
 * levels sharing the same index.
 */
#include "wizard/PathTree.h"

#include <QTreeWidgetItem>

QList<QTreeWidgetItem*> buildPathTree(
    int& index, const QStringList& paths, const QString& prefix, QTreeWidgetItem* parent)
{
    QList<QTreeWidgetItem*> items;
    QTreeWidgetItem* last = nullptr;
    for (; index < paths.size(); ++index) {
        const QString& path = paths.at(index);
        if (!path.startsWith(prefix)) {
            // Steps back because the caller's loop advances again. For a, a/b, c the inner call
            // stops at c with index 2 and leaves 1, and the outer loop then takes c at 2.
            --index;
            break;
        }
        const QString relative = path.mid(prefix.size());
        if (!relative.contains(QLatin1Char('/'))) {
            last = parent ? new QTreeWidgetItem(parent, QStringList(relative))
                          : new QTreeWidgetItem(QStringList(relative));
            items.append(last);
        } else if (last) {
            // A path with a slash left belongs to the item made last, whose name extends the
            // prefix. Without such an item the path is skipped.
            buildPathTree(index, paths, prefix + last->text(0) + QLatin1Char('/'), last);
        }
    }
    return items;
}
