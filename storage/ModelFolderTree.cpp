/*
 * Maps the folders and logs of the library tree to database rows. loadChildren reads one level at
 * a time and wraps each usable row in a node. Changes run no statement when they are asked for:
 * the methods hand back a function that holds its SQL and values and writes when called, or an
 * empty one where the change is not allowed. Id 0 marks the root, which has no row of its own; as
 * a parent it is stored and searched as NULL.
 */
#include "storage/ModelFolderTree.h"

#include "storage/DatabaseManager.h"
#include "storage/TreeNode.h"

#include <QObject>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// NULL stands for the top level of a model.
QVariant parentValue(int id)
{
    return id == 0 ? QVariant(QVariant::Int) : QVariant(id);
}

QString selection(const QString& columns, const QString& table, const QString& parentColumn, int parentId)
{
    // In SQL "= NULL" matches no row, so the top level needs "is null", which has no placeholder.
    // selectionValues must follow the same choice: parent 7 gives "= ?" with one value, parent 0
    // gives "is null" with none.
    return QStringLiteral("select %1 from %2 where %3 %4")
        .arg(columns, table, parentColumn, parentId == 0 ? QStringLiteral("is null") : QStringLiteral("= ?"));
}

QVariantList selectionValues(int parentId)
{
    return parentId == 0 ? QVariantList() : QVariantList { parentId };
}

// A node for every row that can be shown: integer id and model id, and a name.
void appendRows(
    QSqlQuery& query, bool folders, DatabaseManager* library, TreeNode* parent, QList<TreeNode*>& nodes)
{
    while (query.next()) {
        bool idOk = false;
        bool modelOk = false;
        const int id = query.value(QStringLiteral("id")).toInt(&idOk);
        const int model = query.value(QStringLiteral("modelId")).toInt(&modelOk);
        const QVariant name = query.value(folders ? QStringLiteral("name") : QStringLiteral("filename"));
        if (!idOk || !modelOk || name.isNull())
            continue;
        const QString comment = folders ? QString() : query.value(QStringLiteral("comment")).toString();
        const QDateTime date
            = folders ? QDateTime() : query.value(QStringLiteral("dateCreated")).toDateTime();
        auto* item = new ModelFolderTree(id, folders, model, name.toString(), comment, date);
        item->library = library;
        nodes.append(new TreeNode(item, parent));
    }
}

// Runs statement on the calling thread's connection to library, wherever
// the write is run; newId, when given, gets the id of the row it inserted.
TreeItemData::Write writing(DatabaseManager* library, const QString& statement, const QVariantList& values,
    std::shared_ptr<int> newId = {})
{
    // Everything is captured by value, so the function stays usable after the item that made it
    // has changed or gone; only library must outlive it. The connection is looked up inside,
    // because the thread that calls the function decides which one is right.
    return [library, statement, values, newId] {
        QSqlQuery query(library->connection());
        if (!library->write(query, statement, values))
            return false;
        if (newId)
            *newId = query.lastInsertId().toInt();
        return true;
    };
}

} // namespace

// library stays null here; loadChildren or insertion sets it, and edit, removal of a row and move
// need it when their function runs. An invalid date becomes an empty text.
ModelFolderTree::ModelFolderTree(
    int id, bool isFolder, int modelId, const QString& name, const QString& comment, const QDateTime& date)
    : TreeItemData(id, isFolder)
    , texts { name, comment, date.isValid() ? date.toString(QStringLiteral("yyyy.MM.dd hh:mm")) : QString() }
    , modelId(modelId)
{
}

int ModelFolderTree::columnCount() const
{
    return 3;
}

QVariant ModelFolderTree::data(int column, const TreeNode* node) const
{
    switch (column) {
    case 0:
        return texts[0];
    case 1:
        // The counts come from the node, since the item itself does not know its children.
        if (isFolder)
            return QObject::tr("(%1 folders, %2 logs)").arg(node->folderCount()).arg(node->fileCount());
        // Line breaks and runs of spaces are collapsed for display only; userData(3) gives the
        // comment as it was stored.
        return texts[1].simplified();
    case 2:
        return texts[2];
    default:
        return QVariant();
    }
}

// The columns here are not those of data(): 0 is the id, 1 the folder flag, 2 the model id and 3
// the full comment.
QVariant ModelFolderTree::userData(int column) const
{
    switch (column) {
    case 0:
        return id;
    case 1:
        return isFolder;
    case 2:
        return modelId;
    case 3:
        return texts[1];
    default:
        return QVariant();
    }
}

TreeItemData::Write ModelFolderTree::edit(int column, const QVariant& value) const
{
    QString statement;
    if (column == 0)
        statement = isFolder ? QStringLiteral("update folders set name  = ? where id = ?")
                             : QStringLiteral("update logs set filename  = ? where id = ?");
    else if (column == 1 && !isFolder)
        statement = QStringLiteral("update logs set comment = ? where id = ?");
    else
        return Write();
    const QString text = value.toString();
    // Bound as text: a null string would be NULL, which the columns refuse.
    return writing(library, statement, { text.isNull() ? QStringLiteral("") : text, id });
}

// Changes only the item in memory; the row is changed by the function from edit. column indexes
// texts directly, so it must be 0, 1 or 2.
void ModelFolderTree::takeEdit(int column, const QVariant& value)
{
    texts[column] = value.toString();
}

TreeItemData::Write ModelFolderTree::removal() const
{
    // The root has no row to delete, so the base class answers for it.
    if (id == 0)
        return TreeItemData::removal();
    return writing(library,
        isFolder ? QStringLiteral("delete from folders where id = ?")
                 : QStringLiteral("delete from logs where id = ?"),
        { id });
}

TreeItemData::Write ModelFolderTree::move(const TreeItemData* newParent) const
{
    const auto* target = dynamic_cast<const ModelFolderTree*>(newParent);
    // An item stays within its model: one of model 3 may go below another item of model 3 or below
    // the root, whose own model id is 0, but not below a folder of model 5. Below the root,
    // parentValue writes NULL.
    if (!target || (target->modelId != modelId && target->id != 0))
        return Write();
    return writing(library,
        isFolder ? QStringLiteral("update folders set parentId  = ? where id = ?")
                 : QStringLiteral("update logs set folderId  = ? where id = ?"),
        { parentValue(target->id), id });
}

TreeItemData::Write ModelFolderTree::insertion(TreeItemData* child, std::shared_ptr<int> newId)
{
    auto* item = dynamic_cast<ModelFolderTree*>(child);
    // Model id 0 means no model, so such an item cannot become a row.
    if (!item || item->modelId == 0 || !library)
        return Write();
    // Set before the insert runs, so the child can build its own later writes.
    item->library = library;
    if (item->isFolder)
        return writing(library, QStringLiteral("insert into folders (parentId,modelId,name) values (?,?,?)"),
            { parentValue(id), item->modelId, item->texts[0] }, std::move(newId));
    return writing(library,
        QStringLiteral("insert into logs (modelId,folderId,filename,comment,lengthms,dateCreated) "
                       "values (?,?,?,?,?,?)"),
        { item->modelId, parentValue(id), item->texts[0],
            item->texts[1].isNull() ? QStringLiteral("") : item->texts[1], 0, item->texts[2] },
        std::move(newId));
}

QList<TreeNode*> ModelFolderTree::loadChildren(DatabaseManager* library, TreeNode* parent)
{
    QList<TreeNode*> nodes;
    if (!parent) {
        // A null parent asks for the root itself. Its model id 0 belongs to no model, and its
        // children are the top-level rows of all models together.
        auto* root = new ModelFolderTree(0, true, 0, QString(), QString(), QDateTime());
        root->library = library;
        nodes.append(new TreeNode(root, nullptr));
        return nodes;
    }
    if (!parent->item->isFolder)
        return nodes;
    const int folder = parent->item->id;
    // Folders are read before logs, so they come first among the children. A failed read adds no
    // nodes and does not stop the other one.
    library->read(selection(QStringLiteral("id, modelId, name"), QStringLiteral("folders"),
                      QStringLiteral("parentId"), folder),
        selectionValues(folder), [&](QSqlQuery& query) { appendRows(query, true, library, parent, nodes); });
    library->read(selection(QStringLiteral("id, modelId, filename,dateCreated,comment"),
                      QStringLiteral("logs"), QStringLiteral("folderId"), folder),
        selectionValues(folder), [&](QSqlQuery& query) { appendRows(query, false, library, parent, nodes); });
    return nodes;
}

QStringList ModelFolderTree::headers()
{
    return { tr("File"), tr("Details"), tr("Date") };
}
