// A firmware image as the updater checks it before anything goes on the
// line, and the boot loader's replies to its records. The input is the
// image behind a two-byte length, then one reply per record, each behind a
// length byte. A valid image is its head, its records back to back and the
// end mark; a reply that passes is as long as it says.
#include "devices/firmware/BootLoaderProtocol.h"
#include "devices/firmware/FirmwareImage.h"
#include "tests/fuzz/FuzzSupport.h"

VOLTRIM_FUZZ_APPLICATION(Fuzz::AppKind::Core)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::Input input(data, size);
    const QByteArray bytes = input.piece(true);
    const FirmwareImage image(bytes);
    if (!image.isValid())
        return 0;
    QByteArray records;
    for (int i = 0; i < image.recordCount(); ++i) {
        const QByteArray record = image.record(i);
        if (record.size() != BootLoaderProtocol::RecordHeadSize + BootLoaderProtocol::bodyLength(record)
            || !BootLoaderProtocol::replyTag(BootLoaderProtocol::recordType(record)))
            Fuzz::fail("a record of a valid image is not whole", record.toHex());
        records += record;
        QByteArray descrambled;
        const QByteArray reply = input.piece();
        if (BootLoaderProtocol::checkReply(record, reply, &descrambled) == BootLoaderProtocol::Passed
            && (descrambled.size() < BootLoaderProtocol::ReplyOverhead || descrambled.size() > reply.size()))
            Fuzz::fail("a reply that passed has another length", reply.toHex());
    }
    if (bytes.mid(FirmwareImage::HeadSize, records.size()) != records
        || bytes.at(FirmwareImage::HeadSize + records.size()) != 0)
        Fuzz::fail("the records of a valid image are not the image", bytes.toHex());
    return 0;
}
