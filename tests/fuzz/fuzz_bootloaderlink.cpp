// One exchange with a device's boot loader as the program reads it: a record
// goes out, and the line brings its bytes in the pieces they arrive in, after
// the half-duplex echo of the body or without one. The input: a flags byte
// (bit 0: the line echoes), the record behind a two-byte length, then the
// pieces, each behind a length byte. The exchange must end with the script;
// a reply it takes passes the reply check and stands right at the start of
// what the line brought or right after the echo of the body; and a whole
// reply after the echo is never missed.
#include "devices/firmware/BootLoaderLink.h"
#include "devices/firmware/BootLoaderProtocol.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/ScriptedPort.h"

VOLTRIM_FUZZ_APPLICATION(Fuzz::AppKind::Core)

namespace {

// The descrambled reply when the bytes begin with one that passes; null otherwise.
QByteArray passingReply(const QByteArray& record, const QByteArray& bytes)
{
    QByteArray descrambled;
    if (BootLoaderProtocol::checkReply(record, bytes, &descrambled) != BootLoaderProtocol::Passed)
        return QByteArray();
    return descrambled;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::Input input(data, size);
    const bool echo = input.byte() & 1;
    const QByteArray record = input.piece(true);
    QVector<QByteArray> pieces;
    QByteArray afterEcho;
    while (!input.atEnd()) {
        pieces.append(input.piece());
        afterEcho += pieces.last();
    }

    ScriptedPort port(pieces, echo);
    BootLoaderLink link(&port, nullptr);
    const int result = link.exchange(record);
    if (result != BootLoaderLink::Ok) {
        const int bodySize = record.size() >= BootLoaderProtocol::RecordHeadSize
            ? BootLoaderProtocol::bodyLength(record)
            : -1;
        const bool wellFormed = record.size() >= 3 && bodySize < record.size() - 1;
        if (echo && wellFormed && !passingReply(record, afterEcho).isNull())
            Fuzz::fail("a whole reply after the echo was not taken", afterEcho.toHex());
        return 0;
    }

    const QByteArray& reply = link.reply();
    const QByteArray tag(BootLoaderProtocol::replyTag(BootLoaderProtocol::recordType(record)), 2);
    if (reply.size() < BootLoaderProtocol::ReplyOverhead + 2 || quint8(reply.at(0)) != BootLoaderProtocol::ReplyHead
        || reply.mid(BootLoaderProtocol::PayloadOffset, 2) != tag)
        Fuzz::fail("a reply was taken that does not pass", reply.toHex());
    const QByteArray stream = port.delivered();
    const QByteArray body = record.mid(BootLoaderProtocol::RecordHeadSize, BootLoaderProtocol::bodyLength(record));
    const bool atStart = passingReply(record, stream) == reply;
    const bool afterTheEcho = stream.startsWith(body) && passingReply(record, stream.mid(body.size())) == reply;
    if (!atStart && !afterTheEcho)
        Fuzz::fail("the reply taken is not where the line brought one", stream.toHex());
    return 0;
}
