#pragma once

#include "core/RichText.h"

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
    // The same for a message in rich text.
    RichText richMessage(const RichText& failed) const
    {
        return why.isEmpty() ? failed : RichText(QStringLiteral("%1<br><br>%2")).arg(failed, why);
    }
};
