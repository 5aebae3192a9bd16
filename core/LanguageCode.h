#pragma once

#include <QString>

// The program's language for catalogue texts and device definitions: the
// first two letters of the default locale's name, Czech given as "cz".
QString currentLanguageCode();
