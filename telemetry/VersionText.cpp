/*
 * Splits a version into two hexadecimal bytes: 0x010A becomes " 1.0A", or "1.0A" once trimmed.
 */
#include "telemetry/VersionText.h"

QString versionToString(uint16_t version)
{
    return QStringLiteral("%1.%2")
        .arg(version >> 8, 2, 16, QLatin1Char(' '))
        .arg(version & 0xFF, 2, 16, QLatin1Char('0'))
        .toUpper();
}

QString versionInText(uint16_t version)
{
    return versionToString(version).trimmed();
}
