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

} // namespace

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
        if (isFolder)
            return QObject::tr("(%1 folders, %2 logs)").arg(node->folderCount()).arg(node->fileCount());
        return texts[1].simplified();
    case 2:
        return texts[2];
    default:
        return QVariant();
    }
}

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

bool ModelFolderTree::setData(int column, const QVariant& value)
{
    QString statement;
    if (column == 0)
        statement = isFolder ? QStringLiteral("update folders set name  = ? where id = ?")
                             : QStringLiteral("update logs set filename  = ? where id = ?");
    else if (column == 1 && !isFolder)
        statement = QStringLiteral("update logs set comment = ? where id = ?");
    else
        return false;
    const QString text = value.toString();
    QSqlQuery query(library->connection());
    // Bound as text: a null string would be NULL, which the columns refuse.
    if (!library->write(query, statement, { text.isNull() ? QStringLiteral("") : text, id }))
        return false;
    texts[column] = text;
    return true;
}

bool ModelFolderTree::remove()
{
    if (id == 0)
        return true;
    QSqlQuery query(library->connection());
    if (!library->write(query,
            isFolder ? QStringLiteral("delete from folders where id = ?")
                     : QStringLiteral("delete from logs where id = ?"),
            { id }))
        return false;
    id = 0;
    return true;
}

bool ModelFolderTree::move(TreeItemData* newParent)
{
    const auto* target = dynamic_cast<ModelFolderTree*>(newParent);
    if (!target || (target->modelId != modelId && target->id != 0))
        return false;
    QSqlQuery query(library->connection());
    return library->write(query,
        isFolder ? QStringLiteral("update folders set parentId  = ? where id = ?")
                 : QStringLiteral("update logs set folderId  = ? where id = ?"),
        { parentValue(target->id), id });
}

bool ModelFolderTree::insert(TreeItemData* child)
{
    auto* item = dynamic_cast<ModelFolderTree*>(child);
    if (!item || item->modelId == 0 || !library)
        return false;
    item->library = library;
    QSqlQuery query(library->connection());
    bool ok;
    if (item->isFolder) {
        ok = library->write(query,
            QStringLiteral("insert into folders (parentId,modelId,name) values (?,?,?)"),
            { parentValue(id), item->modelId, item->texts[0] });
    } else {
        ok = library->write(query,
            QStringLiteral("insert into logs (modelId,folderId,filename,comment,lengthms,dateCreated) "
                           "values (?,?,?,?,?,?)"),
            { item->modelId, parentValue(id), item->texts[0],
                item->texts[1].isNull() ? QStringLiteral("") : item->texts[1], 0, item->texts[2] });
    }
    item->id = ok ? query.lastInsertId().toInt() : 0;
    return ok;
}

QList<TreeNode*> ModelFolderTree::loadChildren(DatabaseManager* library, TreeNode* parent)
{
    QList<TreeNode*> nodes;
    if (!parent) {
        auto* root = new ModelFolderTree(0, true, 0, QString(), QString(), QDateTime());
        root->library = library;
        nodes.append(new TreeNode(root, nullptr));
        return nodes;
    }
    if (!parent->item->isFolder)
        return nodes;
    const int folder = parent->item->id;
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
