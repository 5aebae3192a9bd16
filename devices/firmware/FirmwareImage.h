#pragma once

#include <QByteArray>
#include <QVector>

// A firmware image as the updater programs it, from the catalogue or from a
// file: a 16-byte head, which is not read (it names no hardware), then
// records back to back, ended by a byte 0. The records are walked and
// checked once, before anything goes on the line, so that a damaged image is
// refused instead of leaving a device half programmed.
class FirmwareImage
{
public:
    static constexpr int HeadSize = 16;

    enum Status
    {
        Valid,
        NoRecords, // nothing after the head, or the end mark comes first
        Truncated, // a record runs past the end, or the end mark is missing
        BadRecord // an empty body, or a type the boot loader never answers
    };

    explicit FirmwareImage(const QByteArray& data);

    Status status() const { return imageStatus; }
    bool isValid() const { return imageStatus == Valid; }
    int recordCount() const { return offsets.size(); }
    // The record's head and body.
    QByteArray record(int index) const;

private:
    QByteArray bytes;
    QVector<int> offsets;
    Status imageStatus = NoRecords;
};
