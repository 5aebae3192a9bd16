// The reader of device definition files. The first byte chooses the input's
// role: with its top bit set the rest is a whole file as found on disk;
// otherwise the rest is a JSON payload that is written as a file of the
// mode in the low three bits (enciphered in mode 7), which must read back
// as the same document as the plain payload. (A file without a payload is
// damaged, where an empty text is only missing: those two differ.)
#include "core/Json.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// The document of a file, or nothing when it does not parse.
QByteArray fileDocument(const QByteArray& bytes, JsonStatus* status)
{
    JsonBinFileReader reader(Fuzz::writeFile(QStringLiteral("definition.bin"), bytes));
    Json json;
    *status = json.parse(reader);
    return *status == JsonError::Ok ? Fuzz::jsonText(json.root()) : QByteArray();
}

} // namespace

VOLTRIM_FUZZ_APPLICATION(Fuzz::AppKind::Core)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::Input input(data, size);
    const quint8 role = input.byte();
    const QByteArray rest = input.rest();
    JsonStatus status = JsonError::Ok;
    if (role & 0x80 || rest.isEmpty()) {
        fileDocument(rest, &status);
        return 0;
    }
    const int mode = role & 0x07;
    const std::optional<XxteaKey> key = binFileKey(JsonBinFileReader::CipheredMode);
    if (!key)
        Fuzz::fail("no definition key");
    const QByteArray fromFile = fileDocument(binFileImage(rest, mode, *key), &status);

    // The file's payload is padded with blanks to whole words.
    QByteArray padded = rest;
    padded.append((4 - padded.size() % 4) % 4, ' ');
    JsonByteArrayReader reader(padded);
    Json json;
    const JsonStatus plainStatus = json.parse(reader);
    if (plainStatus != status)
        Fuzz::fail("the file reads otherwise than its payload",
            "file status " + QByteArray::number(status) + ", payload status "
                + QByteArray::number(plainStatus));
    if (status == JsonError::Ok && Fuzz::jsonText(json.root()) != fromFile)
        Fuzz::fail("the file's document differs from its payload's", fromFile);
    return 0;
}
