// Layout documents as the main window loads them (working layout, imported
// files, a model's stored layout), with every kind of data window. A layout
// that loads is saved; loading that and saving again gives the same
// document, apart from the splitters' sizes, which follow the window's
// geometry.
#include "app/AppServices.h"
#include "app/MainWindow.h"
#include "tests/app/LayoutTestTools.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// The program as start-up builds it, for the whole run.
struct Program
{
    Program()
    {
        window.resize(1000, 700);
        window.QMainWindow::show();
        settle();
    }

    AppServices services;
    PromptRecorder prompts;
    MainWindow window;
};

Program& program()
{
    static Program* running = new Program;
    return *running;
}

QByteArray arrangement(const QByteArray& text)
{
    return canonical(parseJson(text)->root(), "Sizes");
}

QByteArray saved(MainWindow& window)
{
    QByteArray text;
    JsonByteArrayWriter sink(text);
    Json json;
    json.beginWrite(sink);
    // The window completes the document itself.
    window.saveJson(json, false);
    if (json.status() != JsonError::Ok)
        Fuzz::fail("a loaded layout cannot be saved");
    return text;
}

ErrorCode load(MainWindow& window, const QByteArray& text)
{
    const std::unique_ptr<Json> json = parseJson(text);
    const ErrorCode result = window.loadJson(*json);
    settle();
    return result;
}

} // namespace

VOLTRIM_FUZZ_APPLICATION(Fuzz::AppKind::Widgets)

// No leak checks while the windows live: the QML engine of their Qt Quick
// views holds its objects through a heap of its own that the leak checker
// does not scan, so they look lost until the engine goes. The window tests
// check for leaks when they end.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MainWindow& window = program().window;
    program().prompts.messages.clear();
    if (load(window, QByteArray(reinterpret_cast<const char*>(data), int(size))) != Error::Ok)
        return 0;
    const QByteArray first = saved(window);
    if (load(window, first) != Error::Ok)
        Fuzz::fail("a saved layout cannot be loaded", first);
    const QByteArray second = saved(window);
    if (arrangement(second) != arrangement(first))
        Fuzz::fail("saving a reloaded layout gives another text", first + "\n" + second);
    return 0;
}
