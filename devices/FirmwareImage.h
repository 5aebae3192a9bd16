#pragma once

#include <QByteArray>
#include <QVector>

#include <optional>

// A firmware image as the updater programs it, from the catalogue or from a
// file: a 16-byte head, then records back to back, ended by a byte 0. A head
// that begins with the mark "HWID" names the hardware the image is for in
// its next two bytes, least significant first; the rest of the head is not
// read. The records are walked and checked once, before anything goes on the
// line, so that a damaged image is refused instead of leaving a device half
// programmed.
class FirmwareImage
{
public:
    static constexpr int HeadSize = 16;
    static constexpr char HardwareMark[4] = { 'H', 'W', 'I', 'D' };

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
    // The hardware id the head names; none when it names none.
    std::optional<quint16> hardwareId() const;

private:
    QByteArray bytes;
    QVector<int> offsets;
    Status imageStatus = NoRecords;
};
