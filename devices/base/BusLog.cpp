/*
 * Defines the bus logging category and writes frames to it as hexadecimal lines.
 */
#include "devices/base/BusLog.h"

#include <QDateTime>

Q_LOGGING_CATEGORY(lcBus, "voltrim.bus")

void debugHexDump(const char* title, const quint8* bytes, int length, qint64 nowMs)
{
    // Set by the first call even while debug output is off, as it stands before the check.
    static const qint64 firstMs = QDateTime::currentMSecsSinceEpoch();
    if (!lcBus().isDebugEnabled())
        return;
    QString line = QStringLiteral("%1 | \t %2").arg(nowMs - firstMs, 10).arg(QLatin1String(title));
    static const char digits[] = "0123456789ABCDEF";
    for (int i = 0; i < length; ++i) {
        line += QLatin1Char(digits[bytes[i] >> 4]);
        line += QLatin1Char(digits[bytes[i] & 0x0F]);
        line += QLatin1Char(' ');
    }
    qCDebug(lcBus).noquote() << line;
}
