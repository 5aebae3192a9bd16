#pragma once

#include <QIcon>
#include <QString>

class QFileIconProvider;

// Icons of the file trees that the transmitter pages show. GUI thread only.

// The one icon provider of the process, built on first use.
QFileIconProvider& fileIconProvider();
// The folder icon, kept once the provider has given one.
QIcon folderIcon();
// The icon of the file at path, asked for on every call.
QIcon fileIcon(const QString& path);
