#pragma once

#include <QString>

// What became of writes to the library that a window handed to another
// thread: whether they were done, and if not, why, in words for the user
// (empty when no statement failed, such as for a row that was not there).
struct LibraryOutcome
{
    bool done = false;
    QString why;

    // What the user reads of a failure: what could not be done, and why
    // where that is known.
    QString message(const QString& failed) const
    {
        return why.isEmpty() ? failed : failed + QStringLiteral("\n\n") + why;
    }
    // The same where failed is rich text.
    QString richMessage(const QString& failed) const
    {
        return why.isEmpty() ? failed : failed + QStringLiteral("<br><br>") + why.toHtmlEscaped();
    }
};
