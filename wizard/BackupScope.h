#pragma once

#include <QCoreApplication>
#include <QStringList>

// The choices of what a backup holds: presets of top-level folders of the
// transmitter's disk, or the user's own checks.
class BackupScope
{
    Q_DECLARE_TR_FUNCTIONS(BackupScope)

public:
    enum Scope
    {
        Minimal = 0,
        Standard = 1,
        Custom = 2,
        Full = 3 // every top-level entry; never offered
    };

    // The display text of an offered scope; empty for Full.
    static QString text(Scope scope);
    // Whether a preset takes the top-level entry of that name (case-insensitive).
    static bool takes(Scope scope, const QString& name);
    // The folders every backup holds: Minimal's.
    static const QStringList& minimalFolders();
};
