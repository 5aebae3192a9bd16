// Images from the network, as map tiles, app icons, description pictures and
// news thumbnails receive them: the input is the answer's bytes. What the
// check passes is decoded by the picture decoder, the process of its own that
// the program starts, under the program's own limits of memory and time, and
// the picture made must be the one the check read from the headers and found
// within the limit: a decoder that finds its headers elsewhere than the check
// (a marker the check skipped, a block it ended early) makes a picture that
// nobody checked. Whatever the decoder does, the program may not allocate
// more than pictures within the limit need: the run's malloc limit (set
// below) makes any larger allocation a finding.
#include "online/DownloadLimits.h"
#include "online/ImageHeaders.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QImage>

#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // The largest picture within the limit, 4096 x 4096 at 16 bits a
    // channel, is 128 MiB. The flag goes first, so one given on the command
    // line still wins.
    static char mallocLimit[] = "-malloc_limit_mb=256";
    static std::vector<char*> arguments;
    arguments.assign(*argv, *argv + *argc);
    arguments.insert(arguments.begin() + 1, mallocLimit);
    arguments.push_back(nullptr);
    *argc = int(arguments.size()) - 1;
    *argv = arguments.data();
    Fuzz::startApplication(argc, argv, Fuzz::AppKind::Gui);
    // The decoder of this build, as the program finds it beside itself.
    if (!qEnvironmentVariableIsSet("VOLTRIM_IMAGE_DECODER"))
        qputenv("VOLTRIM_IMAGE_DECODER", VOLTRIM_BUILT_DECODER);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    QImage image;
    QString reason;
    if (DownloadLimits::decodeImage(bytes, &image, &reason)) {
        const ImageHeaders headers(bytes);
        const QByteArray made
            = QByteArray::number(image.width()) + " x " + QByteArray::number(image.height());
        if (image.width() > DownloadLimits::MaxImageSide || image.height() > DownloadLimits::MaxImageSide)
            Fuzz::fail("a picture past the limit was decoded", made);
        if (image.width() != headers.width() || image.height() != headers.height()) {
            Fuzz::fail("the decoder made another picture than the headers told",
                headers.format() + ": " + made + ", told " + QByteArray::number(headers.width()) + " x "
                    + QByteArray::number(headers.height()));
        }
    } else if (reason.isEmpty()) {
        Fuzz::fail("a refused picture is given no reason");
    }
    return 0;
}
