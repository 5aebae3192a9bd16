#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// Writes a file of the test's folder; its path, or empty when the write failed.
inline QString writeTestFile(const QTemporaryDir& dir, const QString& name, const QByteArray& content)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size()
        || !file.flush())
        return QString();
    return path;
}

// A native log titled title, with one device and samples samples, 100 ms apart, of one parameter.
inline QByteArray nativeLog(const QByteArray& title, int samples)
{
    QByteArray text
        = "# " + title + "\n# notes\n000000000;0000700000;0;Dev; \n000000000;0000700000;1;Volt;V\n";
    for (int i = 0; i < samples; ++i)
        text += QByteArray::number(1 + i * 100).rightJustified(9, '0') + ";0000700000;1;1;0;"
            + QByteArray::number(i) + "\n";
    return text;
}
