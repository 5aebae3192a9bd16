#pragma once

#include <QString>

#include <functional>

// The first of target + suffix, target + ".1" + suffix, ... that is not
// taken: the name a side file of target is given, which never takes the
// place of a file that is there.
QString freeName(const QString& target, const QString& suffix, const std::function<bool(const QString&)>& taken);
// The same where a name is taken when it names anything, even a link.
QString freeName(const QString& target, const QString& suffix);
