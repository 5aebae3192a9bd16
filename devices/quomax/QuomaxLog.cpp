/*
 * Defines the logging category that the Quomax protocol's messages go to.
 */
#include "devices/quomax/QuomaxLog.h"

Q_LOGGING_CATEGORY(lcQuomax, "voltrim.quomax")
