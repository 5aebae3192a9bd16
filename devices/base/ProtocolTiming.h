#pragma once

// How long the device protocols wait for a device before they ask again,
// give up or move on. The serial worker hands one record to the bus engine
// and to its managers. The defaults are the program's own; a test that means
// to run a wait out shortens it, and leaves long the waits it does not mean
// to run out, so that a loaded machine still gets every real answer in time.
// Counts (reads before a parameter is given up, tries of a command) are no
// part of it: they stay as they are and are what tests count.
struct ProtocolTiming
{
    // Silence on the line, without a frame whose CRC holds, that moves the
    // bus and the logger state on; the terminal state's is half of it.
    int silenceLimitMs = 3000;

    // The Morlink bus: pass time between two steps of the device poll, and
    // the interval at which each device is polled.
    int pollStepMs = 500;
    int devicePollMs = 3000;

    // The Quomax terminal: pass time without a terminal frame before it is
    // identified again, and the limit of one exchange and of each wait in it.
    int terminalProbeMs = 2000;
    int terminalExchangeMs = 1000;

    // The Poslog logger: the limits between two bytes and for a whole
    // exchange, of the short commands and of the header and message reads;
    // how long detection goes without an answer before it says so; and how
    // long a track's download may make no progress.
    int loggerShortByteMs = 40;
    int loggerShortTotalMs = 200;
    int loggerLongByteMs = 200;
    int loggerLongTotalMs = 800;
    int loggerDetectionMs = 3000;
    int loggerStallMs = 3000;

    // A device's boot loader: the longest wait for input in an exchange, the
    // silence after the write or the last input that ends it, and the limit
    // of the whole exchange; the pause between two exchanges that keep a
    // detected device's connection alive.
    int bootLoaderWaitMs = 500;
    int bootLoaderSilenceMs = 200;
    int bootLoaderExchangeMs = 3000;
    int bootLoaderKeepAliveMs = 500;
};
