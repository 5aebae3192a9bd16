#pragma once

#include <QLoggingCategory>

// Diagnostics of map images, routes and the KML export.
Q_DECLARE_LOGGING_CATEGORY(lcMaps)
