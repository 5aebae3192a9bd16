#pragma once

class QString;

// Writes to the application log that a statement on the library failed, and
// why: the driver's or the system's reason.
void logLibraryFailure(const QString& statement, const QString& reason);
