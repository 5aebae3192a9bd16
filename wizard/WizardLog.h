#pragma once

#include <QLoggingCategory>

// Diagnostics of the transmitter wizard's pages ("voltrim.wizard").
Q_DECLARE_LOGGING_CATEGORY(lcWizard)
