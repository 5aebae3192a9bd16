#pragma once

#include <QString>

// The first of target + suffix, target + ".1" + suffix, ... that names
// nothing, not even a link: the name a side file of target is given, which
// never takes the place of a file that is there.
QString freeName(const QString& target, const QString& suffix);
