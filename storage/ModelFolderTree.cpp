#include "storage/ModelFolderTree.h"

#include "storage/TreeNode.h"

#include <QDebug>
#include <QObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// NULL stands for the top level of a model.
QVariant parentValue(int id)
{
    return id == 0 ? QVariant(QVariant::Int) : QVariant(id);
}

bool run(const QString& statement, const QVariantList& values, QSqlQuery* executed = nullptr)
{
    QSqlQuery query(QSqlDatabase::database());
    if (!query.prepare(statement))
        return false;
    for (const QVariant& value : values)
        query.addBindValue(value);
    const bool ok = query.exec();
    if (executed)
        *executed = query;
    return ok;
}

QSqlQuery select(const QString& columns, const QString& table, const QString& parentColumn, int parentId)
{
    QSqlQuery query(QSqlDatabase::database());
    const QString base = QStringLiteral("select %1 from %2 where %3 ").arg(columns, table, parentColumn);
    if (parentId == 0) {
        query.exec(base + QStringLiteral("is null"));
    } else {
        query.prepare(base + QStringLiteral("= ?"));
        query.addBindValue(parentId);
        query.exec();
    }
    return query;
}

// A node for every row that can be shown: integer id and model id, and a name.
void appendRows(QSqlQuery& query, bool folders, TreeNode* parent, QList<TreeNode*>& nodes)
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
        nodes.append(
            new TreeNode(new ModelFolderTree(id, folders, model, name.toString(), comment, date), parent));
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
    // Bound as text: a null string would be NULL, which the columns refuse.
    if (!run(statement, { text.isNull() ? QStringLiteral("") : text, id }))
        return false;
    texts[column] = text;
    return true;
}

bool ModelFolderTree::remove()
{
    if (id == 0)
        return true;
    if (!run(isFolder ? QStringLiteral("delete from folders where id = ?")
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
    return run(isFolder ? QStringLiteral("update folders set parentId  = ? where id = ?")
                        : QStringLiteral("update logs set folderId  = ? where id = ?"),
        { parentValue(target->id), id });
}

bool ModelFolderTree::insert(TreeItemData* child)
{
    auto* item = dynamic_cast<ModelFolderTree*>(child);
    if (!item || item->modelId == 0)
        return false;
    QSqlQuery query;
    bool ok;
    if (item->isFolder) {
        ok = run(QStringLiteral("insert into folders (parentId,modelId,name) values (?,?,?)"),
            { parentValue(id), item->modelId, item->texts[0] }, &query);
    } else {
        ok = run(QStringLiteral("insert into logs (modelId,folderId,filename,comment,lengthms,dateCreated) "
                                "values (?,?,?,?,?,?)"),
            { item->modelId, parentValue(id), item->texts[0],
                item->texts[1].isNull() ? QStringLiteral("") : item->texts[1], 0, item->texts[2] },
            &query);
        if (!ok)
            qDebug() << query.lastError().text();
    }
    item->id = ok ? query.lastInsertId().toInt() : 0;
    return ok;
}

QList<TreeNode*> ModelFolderTree::loadChildren(TreeNode* parent)
{
    QList<TreeNode*> nodes;
    if (!parent) {
        nodes.append(
            new TreeNode(new ModelFolderTree(0, true, 0, QString(), QString(), QDateTime()), nullptr));
        return nodes;
    }
    if (!parent->item->isFolder)
        return nodes;
    const int folder = parent->item->id;

    QSqlQuery folders = select(
        QStringLiteral("id, modelId, name"), QStringLiteral("folders"), QStringLiteral("parentId"), folder);
    appendRows(folders, true, parent, nodes);
    QSqlQuery logs = select(QStringLiteral("id, modelId, filename,dateCreated,comment"),
        QStringLiteral("logs"), QStringLiteral("folderId"), folder);
    appendRows(logs, false, parent, nodes);
    return nodes;
}

QStringList ModelFolderTree::headers()
{
    return { tr("File"), tr("Details"), tr("Date") };
}
