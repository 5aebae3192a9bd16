#pragma once

#include <QString>

class QFileDevice;

// Why a file operation failed, in words the user can act on.

// The words for a system error number (errno): the usual causes of a failed
// read or write on a disk (it is full, read-only, not ours to write, or
// something else stands in the way) in the user's language, any other in the
// system's own words.
QString systemErrorText(int errorNumber);

// Why the last operation on file failed: the error number that operation
// left, when the caller cleared errno before it, else the device's own text,
// which can be a bare "Unknown error" for a full disk.
QString fileErrorText(const QFileDevice& file);
