#pragma once

#include "storage/DatabaseManager.h"

// The library database in the (temporary) data folder, handed to the
// settings for as long as it lives: the log loaders look up and store
// sensor defaults there, as in the program.
class BenchLibrary
{
public:
    BenchLibrary();
    ~BenchLibrary();
    BenchLibrary(const BenchLibrary&) = delete;
    BenchLibrary& operator=(const BenchLibrary&) = delete;

private:
    DatabaseManager database;
};
