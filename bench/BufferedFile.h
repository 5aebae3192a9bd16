#pragma once

#include <QFile>
#include <QString>
#include <string>

// Writes text through a large buffer; false once a write has failed.
class BufferedFile
{
public:
    explicit BufferedFile(const QString& path);
    void append(const char* text, int length);
    void append(const std::string& text) { append(text.data(), int(text.size())); }
    bool finish();

private:
    void flush();

    QFile file;
    std::string buffer;
    bool ok = false;
};
