#pragma once

#include <QCoreApplication>

class File;

// The choices of what a firmware update installs: the catalogue's defaults,
// everything, or the user's own checks.
class UpdateType
{
    Q_DECLARE_TR_FUNCTIONS(UpdateType)

public:
    enum Type
    {
        Standard = 0, // each file its default, every installed app
        RestoreDefault = 1, // every file and app
        Custom = 2 // the user's checks
    };

    static QString text(Type type);
    // A file's check state under Standard: unchecked for the files the
    // catalogue offers without installing them by default.
    static Qt::CheckState defaultCheckState(const File& file);
};
