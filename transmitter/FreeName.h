#pragma once

#include <QString>

#include <functional>

// What a look at a name found.
enum class NameLook
{
    Free, // nothing is there
    Taken, // something is there, whatever it is: a file, a folder, a link, a pipe
    Blocked // the name cannot be reached (errno says why): a link or a file on its way, a disk gone
};

// The first of target + suffix, target + ".1" + suffix, ... that look finds
// free: the name a side file of target is given, which never takes the
// place of a file that is there. Empty, with errno set, when a look finds
// the way blocked, or when MaxFreeNameTries names are all taken (EEXIST): a
// link on the way makes every name unreachable, and the search ends there.
QString freeName(const QString& target, const QString& suffix, const std::function<NameLook(const QString&)>& look);
// The same where a name is taken when it names anything, even a link.
QString freeName(const QString& target, const QString& suffix);

constexpr int MaxFreeNameTries = 1000;
