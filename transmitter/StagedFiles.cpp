#include "transmitter/StagedFiles.h"

#include "transmitter/TransmitterLog.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {

StagedFiles::RenameFunction& renameFunction()
{
    static StagedFiles::RenameFunction function;
    return function;
}

// QFile::rename never replaces an existing file.
bool renameFile(const QString& from, const QString& to)
{
    return renameFunction() ? renameFunction()(from, to) : QFile::rename(from, to);
}

bool namesSomething(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

} // namespace

StagedFiles::~StagedFiles()
{
    discard();
}

QString StagedFiles::freeSideName(const QString& target, const QString& suffix)
{
    QString name = target + suffix;
    for (int n = 1; namesSomething(name); ++n)
        name = target + QLatin1Char('.') + QString::number(n) + suffix;
    return name;
}

void StagedFiles::setRenameFunction(RenameFunction function)
{
    renameFunction() = std::move(function);
}

void StagedFiles::add(const QString& staged, const QString& target)
{
    pairs.append({ staged, target, QString(), false });
}

bool StagedFiles::commit()
{
    for (Pair& pair : pairs) {
        if (namesSomething(pair.target)) {
            pair.oldCopy = freeSideName(pair.target, QStringLiteral(".vtold"));
            if (!renameFile(pair.target, pair.oldCopy)) {
                pair.oldCopy.clear();
                error = QCoreApplication::translate("StagedFiles", "The file %1 cannot be moved aside.")
                            .arg(pair.target);
                rollBack();
                return false;
            }
        }
        if (!renameFile(pair.staged, pair.target)) {
            error = QCoreApplication::translate("StagedFiles", "The new file %1 cannot take its name.")
                        .arg(pair.target);
            rollBack();
            return false;
        }
        pair.inPlace = true;
    }
    committed = true;
    bool removed = true;
    for (const Pair& pair : qAsConst(pairs)) {
        if (!pair.oldCopy.isEmpty() && !QFile::remove(pair.oldCopy)) {
            error = QCoreApplication::translate("StagedFiles", "The old copy %1 cannot be removed.")
                        .arg(pair.oldCopy);
            removed = false;
        }
    }
    pairs.clear();
    return removed;
}

void StagedFiles::rollBack()
{
    // Newest first, so each target is restored from its own old copy.
    for (int i = pairs.size() - 1; i >= 0; --i) {
        Pair& pair = pairs[i];
        if (pair.inPlace && !QFile::remove(pair.target))
            qCWarning(lcTransmitter).noquote() << "The new file stays in" << pair.target;
        pair.inPlace = false;
        if (!pair.oldCopy.isEmpty() && !renameFile(pair.oldCopy, pair.target))
            qCWarning(lcTransmitter).noquote() << "The old content stays in" << pair.oldCopy;
        pair.oldCopy.clear();
    }
}

void StagedFiles::discard()
{
    for (const Pair& pair : qAsConst(pairs)) {
        if (!pair.inPlace && QFileInfo::exists(pair.staged))
            QFile::remove(pair.staged);
    }
    pairs.clear();
}
