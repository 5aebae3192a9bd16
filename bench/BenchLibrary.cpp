#include "bench/BenchLibrary.h"

#include "core/AppConfig.h"

BenchLibrary::BenchLibrary()
{
    // The settings make the data folder the database lives in.
    AppConfig& config = AppConfig::instance();
    database.open();
    database.initDatabase();
    config.database = &database;
}

BenchLibrary::~BenchLibrary()
{
    AppConfig::instance().database = nullptr;
}
