#pragma once

#include <QtGlobal>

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

    // Goes on with the track from first with count messages at the block
    // reached, or starts it; a block past the track's end (left by an
    // earlier track with the same first message and more messages) starts it again.
    void enter(qint32 first, quint32 count)
    {
        if (start == first && BlockSize * block < int(count))
            return;
        start = first;
        block = 0;
        phase = Idle;
    }
    // The first message number and the size of the current block.
    quint32 blockStart() const { return quint32(start) + quint32(BlockSize * block); }
    int blockSize(quint32 count) const { return qMin(int(count) - BlockSize * block, BlockSize); }
    // The current block is complete: true when it was the track's last, and
    // the next round starts again at the first block.
    bool completeBlock(quint32 count)
    {
        ++block;
        phase = Idle;
        if (BlockSize * block < int(count))
            return false;
        block = 0;
        return true;
    }

    int start = 0; // first message number of the track being read
    int phase = Idle;
    int block = 0; // index of the current block of 16 messages
    int throttle = 0; // passes until the next progress report
};
