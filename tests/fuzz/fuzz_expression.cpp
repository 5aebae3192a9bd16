// The expression evaluator of definition files, resolving names as a
// loaded definition does (our variometer's): p(id), ver(), min, max and in.
#include "core/CString.h"
#include "devices/definitions/DeviceSettings.h"
#include "devices/definitions/ExprEvaluator.h"
#include "tests/fuzz/FuzzSupport.h"

VOLTRIM_FUZZ_APPLICATION(Fuzz::AppKind::Core, Fuzz::Setup::Definitions)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static DeviceSettings vario = Fuzz::loadedVario();
    CString text;
    if (text.append(QByteArray(reinterpret_cast<const char*>(data), int(size)).constData()) != 0)
        return 0;
    ExprEvaluator evaluator;
    evaluator.setCallback(&DeviceSettings::resolveIdentifier, &vario);
    const int first = evaluator.evaluate(text);
    const bool failed = evaluator.hasError();
    // One evaluator serves many expressions: each starts afresh.
    const int second = evaluator.evaluate(text);
    if (evaluator.hasError() != failed || (!failed && second != first))
        Fuzz::fail("evaluating the same text twice gives another result", text.text());
    return 0;
}
