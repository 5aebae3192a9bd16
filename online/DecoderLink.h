#pragma once

#include <QtGlobal>

// What the program and its picture decoder (the program voltrim-imagedecoder)
// say to each other over the socket that is the decoder's standard input and
// output. The program sends a request header and the file's bytes; the
// decoder answers with a reply header and either the picture's rows or the
// reason it made none. Both sides are this build, so the headers are sent as
// they are in memory.
namespace DecoderLink {

// The name of the decoder's program, beside the program that starts it.
constexpr char ProgramName[] = "voltrim-imagedecoder";

struct Request
{
    // QImageReader's name of the format, as the headers were read for it.
    char format[8];
    // The picture that the headers approved; the decoder makes it or nothing.
    qint32 width;
    qint32 height;
    // Processor time that this picture may take.
    qint32 cpuSeconds;
    // Bytes of the file, which follow.
    qint32 size;
};

enum Status : qint32
{
    Decoded = 0,
    Refused = 1
};

struct Reply
{
    qint32 status;
    // Decoded: the picture's size and QImage::Format (32 bits a pixel, rows
    // of width * 4 bytes); the rows follow. Refused: 0, and the reason
    // follows in UTF-8.
    qint32 width;
    qint32 height;
    qint32 format;
    qint32 size;
};

// The longest reason the decoder sends.
constexpr qint32 MaxReasonBytes = 1024;

// How the decoder ends when a limit stops it in a way it can still tell.
enum ExitCode : int
{
    OutOfMemory = 70,
    OutOfTime = 71
};

} // namespace DecoderLink
