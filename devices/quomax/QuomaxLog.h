#pragma once

#include <QLoggingCategory>

// Diagnostics of the Quomax terminal protocol ("voltrim.quomax"): framing
// faults, the flash directory and the terminal's sensor descriptions.
Q_DECLARE_LOGGING_CATEGORY(lcQuomax)
