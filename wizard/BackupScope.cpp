/*
 * Maps each preset to the top-level folder names it takes, compared without regard to case.
 */
#include "wizard/BackupScope.h"

namespace {

// Holds Minimal's three folders as well. The selection page locks those, so a Standard without
// them would uncheck folders the user cannot check again.
const QStringList& standardFolders()
{
    static const QStringList folders { "Config", "Export", "Model", "Apps", "Img" };
    return folders;
}

} // namespace

const QStringList& BackupScope::minimalFolders()
{
    static const QStringList folders { "Config", "Export", "Model" };
    return folders;
}

QString BackupScope::text(Scope scope)
{
    switch (scope) {
    case Minimal:
        return tr("Minimal");
    case Standard:
        return tr("Standard");
    case Custom:
        return tr("Custom");
    // Full ends here, as it has no display text.
    default:
        return QString();
    }
}

// For Standard, "apps" is taken and "Logs" is not. Custom falls to the default and takes nothing,
// so callers have to handle the user's own checks themselves.
bool BackupScope::takes(Scope scope, const QString& name)
{
    switch (scope) {
    case Minimal:
        return minimalFolders().contains(name, Qt::CaseInsensitive);
    case Standard:
        return standardFolders().contains(name, Qt::CaseInsensitive);
    case Full:
        return true;
    default:
        return false;
    }
}
