#pragma once

#include <QString>

// Puts the closed file at source in place of target in one step: the content
// is forced to the disk, then source is renamed over target, so a reader sees
// either the whole old file or the whole new one, never a mix, and a failure
// leaves target as it was. On failure reason (when given) says why.
bool replaceFile(const QString& source, const QString& target, QString* reason = nullptr);
