#pragma once

#include <QLoggingCategory>

// Diagnostics of the Poslog GPS logger ("voltrim.poslog"): failed commands,
// the track list, the download's progress and refused replies.
Q_DECLARE_LOGGING_CATEGORY(lcPoslog)
