#include "transmitter/SideFileWriter.h"

#include "transmitter/TransmitterLog.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <unistd.h>

namespace {

SideFileWriter::RenameFunction& renameFunction()
{
    static SideFileWriter::RenameFunction function;
    return function;
}

// QFile::rename never replaces an existing file.
bool renameFile(const QString& from, const QString& to)
{
    return renameFunction() ? renameFunction()(from, to) : QFile::rename(from, to);
}

// The first of target + suffix, target + ".1" + suffix, ... that names nothing.
QString freeSideName(const QString& target, const QString& suffix)
{
    QString name = target + suffix;
    for (int n = 1; QFileInfo(name).exists() || QFileInfo(name).isSymLink(); ++n)
        name = target + QLatin1Char('.') + QString::number(n) + suffix;
    return name;
}

} // namespace

SideFileWriter::SideFileWriter(const QString& target)
    : target(target)
{
}

SideFileWriter::~SideFileWriter()
{
    if (!committed)
        discard();
}

void SideFileWriter::setRenameFunction(RenameFunction function)
{
    renameFunction() = std::move(function);
}

bool SideFileWriter::fail(const QString& reason)
{
    error = reason;
    return false;
}

bool SideFileWriter::open()
{
    // NewOnly creates the file or fails: a file that appeared since the name
    // was chosen is never opened, let alone truncated.
    for (int attempt = 0; attempt < 100; ++attempt) {
        newCopy.setFileName(freeSideName(target, QStringLiteral(".vtnew")));
        if (newCopy.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return true;
        if (!newCopy.exists())
            break;
    }
    return fail(newCopy.errorString());
}

bool SideFileWriter::write(const char* data, qint64 length)
{
    if (newCopy.write(data, length) != length)
        return fail(newCopy.errorString());
    return true;
}

bool SideFileWriter::commit()
{
    if (!newCopy.isOpen())
        return fail(QCoreApplication::translate("SideFileWriter", "The new copy is not open."));
    // The content must be on the disk before it takes the file's name.
    const bool stored = newCopy.flush() && newCopy.handle() >= 0 && ::fsync(newCopy.handle()) == 0;
    const QString writeError = newCopy.errorString();
    newCopy.close();
    if (!stored || newCopy.error() != QFileDevice::NoError)
        return fail(writeError);

    QString oldCopy;
    if (QFileInfo::exists(target)) {
        oldCopy = freeSideName(target, QStringLiteral(".vtold"));
        if (!renameFile(target, oldCopy))
            return fail(QCoreApplication::translate("SideFileWriter", "The file cannot be moved aside."));
    }
    if (!renameFile(newCopy.fileName(), target)) {
        // Put the old content back under its own name before anything else.
        if (!oldCopy.isEmpty() && !renameFile(oldCopy, target))
            qCWarning(lcTransmitter).noquote() << "The old content stays in" << oldCopy;
        return fail(QCoreApplication::translate("SideFileWriter", "The new file cannot take its name."));
    }
    committed = true;
    if (!oldCopy.isEmpty() && !QFile::remove(oldCopy))
        return fail(
            QCoreApplication::translate("SideFileWriter", "The old copy %1 cannot be removed.").arg(oldCopy));
    return true;
}

void SideFileWriter::discard()
{
    if (newCopy.fileName().isEmpty())
        return;
    newCopy.close();
    if (QFileInfo::exists(newCopy.fileName()))
        newCopy.remove();
}
