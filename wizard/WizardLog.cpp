/*
 * Holds the one definition behind the category that the header declares.
 */
#include "wizard/WizardLog.h"

Q_LOGGING_CATEGORY(lcWizard, "voltrim.wizard")
