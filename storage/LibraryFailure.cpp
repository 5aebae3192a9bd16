/*
 * Logs a failed statement on one line, its whitespace collapsed, with the reason in brackets.
 */
#include "storage/LibraryFailure.h"

#include "core/Logger.h"

#include <QString>

void logLibraryFailure(const QString& statement, const QString& reason)
{
    Logger::log(QStringLiteral("System"),
        QStringLiteral("Library statement failed: %1 (%2)").arg(statement.simplified(), reason));
}
