/*
 * Maps each update type to its translated label, and a file's catalogue flags to its default
 * check.
 */
#include "wizard/UpdateType.h"

#include "online/File.h"

QString UpdateType::text(Type type)
{
    switch (type) {
    case Standard:
        return tr("Standard");
    case RestoreDefault:
        return tr("Restore default");
    case Custom:
        return tr("Custom");
    }
    return QString();
}

Qt::CheckState UpdateType::defaultCheckState(const File& file)
{
    // Other flags, ForceRewrite among them, start checked.
    return file.flags == File::DownloadOnly || file.flags == File::OptionalUnchecked ? Qt::Unchecked
                                                                                      : Qt::Checked;
}
