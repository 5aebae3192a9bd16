#pragma once

#include "tests/fuzz/InProcessPort.h"

#include <QVector>

// A serial port whose input is a script: each wait for input brings the next
// piece, and once the pieces are used up the line closes. An empty piece is
// a moment of silence: that wait ends without input. On an echoing line what
// is written comes back first, as on the half-duplex lines of the boot
// loader and the Poslog logger.
class ScriptedPort : public InProcessPort
{
public:
    ScriptedPort(const QVector<QByteArray>& pieces, bool echo);

    // Everything the line brought so far, the echo included.
    const QByteArray& delivered() const { return brought; }

    bool waitForReadyRead(int) override;

protected:
    qint64 writeData(const char* data, qint64 size) override;

private:
    void bring(const QByteArray& bytes);

    QVector<QByteArray> pieces;
    int next = 0;
    bool echo;
    QByteArray brought;
};
