// The program's JSON reader. A document it accepts is written back by the
// writer; reading that text gives the same tree, so writing it again gives
// the same text.
#include "core/Json.h"
#include "tests/fuzz/FuzzSupport.h"

VOLTRIM_FUZZ_APPLICATION(Fuzz::AppKind::Core)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    JsonByteArrayReader reader(QByteArray(reinterpret_cast<const char*>(data), int(size)));
    Json json;
    if (json.parse(reader) != JsonError::Ok)
        return 0;
    const QByteArray first = Fuzz::jsonText(json.root());
    JsonByteArrayReader again(first);
    Json reread;
    if (reread.parse(again) != JsonError::Ok)
        Fuzz::fail("the reader refuses what the writer wrote", first);
    const QByteArray second = Fuzz::jsonText(reread.root());
    if (second != first)
        Fuzz::fail("writing the reread tree gives another text", first + "\n" + second);
    return 0;
}
