#pragma once

#include <QVector>
#include <cstdint>

// One row of the data table as its exports read it: the row's instant in
// milliseconds from the log's start and one value per column, NaN for an
// empty cell.
struct DataRow
{
    int64_t time = 0;
    QVector<double> values;
};
