#pragma once

#include <QLoggingCategory>
#include <QtGlobal>

// Diagnostics of the serial link and the Morlink bus ("voltrim.bus").
Q_DECLARE_LOGGING_CATEGORY(lcBus)

// One debug line: the milliseconds from the first such line of the process,
// right-aligned in 10 characters, " | \t ", the title and the bytes as
// upper-case hexadecimal pairs each followed by a blank.
void debugHexDump(const char* title, const quint8* bytes, int length, qint64 nowMs);
