/*
 * Defines the logging category lcQuomax under the name "voltrim.quomax".
 */
#include "devices/QuomaxLog.h"

Q_LOGGING_CATEGORY(lcQuomax, "voltrim.quomax")
