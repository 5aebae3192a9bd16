#pragma once

#include <QLoggingCategory>

// Diagnostics of the file tasks on the transmitter's disk ("voltrim.transmitter").
Q_DECLARE_LOGGING_CATEGORY(lcTransmitter)
