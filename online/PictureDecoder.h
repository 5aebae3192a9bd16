#pragma once

#include "online/DecoderProcess.h"

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>

class QImage;

// The program's picture decoders, shared by every thread that shows a
// picture from the network: up to MaxProcesses of them (DecoderProcess),
// started as pictures need them and kept. A picture waits for a free one.
// Whatever a picture makes its decoder do, the program pays at most the
// picture's processor time (or the time a decoder that gets no further is
// given) and the picture's own pixels for it. Once the application has
// ended, every decoder is ended and no picture starts another.
class PictureDecoder
{
public:
    static constexpr int MaxProcesses = 4;
    // A picture within DownloadLimits::MaxImageSide decodes within the time
    // of its size, and in this memory, its file and the decoder's libraries
    // included.
    static constexpr DecoderProcess::Limits DefaultLimits { qint64(512) * 1024 * 1024, 2, 30000 };

    // Decodes bytes in the format whose headers approved a picture of size,
    // into image; on failure image is left alone, reason says why and
    // pictureAtFault (when given) whether the picture itself was refused. A
    // refusal that may be the decoder's own is tried once more with a new
    // decoder; a picture that takes more processor time than its size allows
    // with both is refused for itself.
    static bool decode(const QByteArray& bytes, const QByteArray& format, const QSize& size, QImage* image,
        QString* reason, bool* pictureAtFault = nullptr);

    // The decoder's program: beside this program, unless the environment
    // names it (VOLTRIM_IMAGE_DECODER, for programs that do not lie beside it,
    // such as the tests).
    static QString program();

    // The limits of the decoders started from now on and of the pictures sent
    // to them (the address space of one already running stays).
    static DecoderProcess::Limits limits();
    static void setLimits(const DecoderProcess::Limits& limits);

    // The process ids of the decoders that hold a picture now.
    static QList<qint64> busyProcesses();
};
