/*
 * Defines the logging category that the logger code's qCDebug lines write to.
 */
#include "devices/poslog/PoslogLog.h"

Q_LOGGING_CATEGORY(lcPoslog, "voltrim.poslog")
