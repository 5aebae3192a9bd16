#pragma once

#include <QLoggingCategory>

// Diagnostics of downloads, update checks and the update server's catalogues
// ("voltrim.online").
Q_DECLARE_LOGGING_CATEGORY(lcOnline)
