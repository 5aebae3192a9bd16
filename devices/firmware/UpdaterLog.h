#pragma once

#include <QLoggingCategory>

// Diagnostics of the firmware updater and its catalogue ("voltrim.updater"):
// connect attempts, record exchanges and catalogue faults.
Q_DECLARE_LOGGING_CATEGORY(lcUpdater)
