/*
 * Defines the logging category that the transmitter's file tasks write to.
 */
#include "transmitter/TransmitterLog.h"

Q_LOGGING_CATEGORY(lcTransmitter, "voltrim.transmitter")
