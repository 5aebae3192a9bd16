/*
 * Words file errors for the user, choosing a translatable phrase for common causes and the
 * system's text for others. fileErrorText reads the global errno, so no call that may change it
 * can come between the failed operation and this one.
 */
#include "core/FileError.h"

#include <QCoreApplication>
#include <QFileDevice>

#include <cerrno>
#include <cstring>

QString systemErrorText(int errorNumber)
{
    const char* text = nullptr;
    // The macro only marks each phrase for the translation tools; the lookup happens at the end,
    // under the same "FileError" context.
    switch (errorNumber) {
    case ENOSPC:
        text = QT_TRANSLATE_NOOP("FileError", "the disk is full");
        break;
    case EFBIG:
        text = QT_TRANSLATE_NOOP("FileError", "the file is larger than the disk can hold");
        break;
    case EROFS:
        text = QT_TRANSLATE_NOOP("FileError", "the disk is read-only");
        break;
    case EACCES:
    case EPERM:
        text = QT_TRANSLATE_NOOP("FileError", "permission denied");
        break;
    case EISDIR:
        text = QT_TRANSLATE_NOOP("FileError", "a folder is in its place");
        break;
    case ENOTDIR:
        text = QT_TRANSLATE_NOOP("FileError", "a file stands where a folder of its path should be");
        break;
    case ENOENT:
        text = QT_TRANSLATE_NOOP("FileError", "it or its folder does not exist");
        break;
    case EIO:
        text = QT_TRANSLATE_NOOP("FileError", "the disk could not be read or written; check its connection");
        break;
    default:
        return QString::fromLocal8Bit(std::strerror(errorNumber));
    }
    return QCoreApplication::translate("FileError", text);
}

QString fileErrorText(const QFileDevice& file)
{
    // Successful calls do not reset errno, so without clearing it beforehand an older error would
    // be reported here.
    return errno != 0 ? systemErrorText(errno) : file.errorString();
}
