/*
 * Defines the lcMaps logging category, which logging rules select as voltrim.maps.
 */
#include "maps/engine/MapsLog.h"

Q_LOGGING_CATEGORY(lcMaps, "voltrim.maps")
