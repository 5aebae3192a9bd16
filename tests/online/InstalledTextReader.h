#pragma once

#include "core/AppConfig.h"
#include "online/ServerTextReader.h"

// A reader of server text of the test's own, installed as the program's, as
// the program's services install theirs, and ended with the test.
class InstalledTextReader
{
public:
    InstalledTextReader() { AppConfig::instance().serverText = &reader; }
    ~InstalledTextReader() { AppConfig::instance().serverText = nullptr; }
    InstalledTextReader(const InstalledTextReader&) = delete;
    InstalledTextReader& operator=(const InstalledTextReader&) = delete;

    ServerTextReader reader;
};
