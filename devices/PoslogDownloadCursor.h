#pragma once

// Where the block download of the Poslog importer stands. It outlives a
// reset and a cancelled download, so a new download of the same track goes
// on at the block it reached.
struct PoslogDownloadCursor
{
    enum Phase : int
    {
        Idle = 0, // no request outstanding
        Draining = 1 // replies of the current block still to come
    };

    static constexpr int BlockSize = 16;

    int start = 0; // first message number of the track being read
    int phase = Idle;
    int block = 0; // index of the current block of 16 messages
    int throttle = 0; // passes until the next progress report
};
