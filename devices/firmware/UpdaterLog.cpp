/*
 * Holds the one definition of the log category that the header declares.
 */
#include "devices/firmware/UpdaterLog.h"

Q_LOGGING_CATEGORY(lcUpdater, "voltrim.updater")
