/*
 * Converts a parameter's raw 32-bit value to and from integers and floats, guided by its size and
 * its Float and Loaded flags.
 */
#include "devices/definitions/DevParamMap.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

DevParamMap::DevParamMap(const DevParamMap& other)
    : paramId(other.paramId)
    , address(other.address)
    , size(other.size)
    , value(other.value)
    , flags(other.flags)
    , flags2(other.flags2)
    , description(other.description)
    , refreshMs(other.refreshMs)
{
}

DevParamMap& DevParamMap::operator=(const DevParamMap& other)
{
    if (this != &other) {
        // The move must reach a separate move assignment; falling back to this operator would
        // recurse endlessly.
        DevParamMap copy(other);
        *this = std::move(copy);
    }
    return *this;
}

float DevParamMap::floatValue() const
{
    float number;
    const quint32 bits = quint32(value);
    std::memcpy(&number, &bits, sizeof number);
    return number;
}

void DevParamMap::setFloatValue(float number)
{
    quint32 bits;
    std::memcpy(&bits, &number, sizeof bits);
    value = qint32(bits);
}

qint32 DevParamMap::intValue() const
{
    if (!has(Loaded))
        return 0;
    // Small sizes are sign-extended, 0xFF to -1, before Float is looked at, so that flag has no
    // effect on them.
    if (size == 1)
        return qint8(value & 0xFF);
    if (size == 2)
        return qint16(value & 0xFFFF);
    if (has(Float)) {
        const float number = floatValue();
        // Converting NaN or an out-of-range float to an integer is undefined, hence INT_MIN. The
        // upper bound is 2^31 because a float cannot hold INT_MAX.
        if (std::isnan(number) || number >= 2147483648.0f || number < -2147483648.0f)
            return INT_MIN;
        return qint32(number);
    }
    return value;
}

void DevParamMap::storeInt(qint32 number)
{
    // The inverse of intValue(), which reads 1 and 2 bytes as integers.
    if (has(Float) && size != 1 && size != 2)
        setFloatValue(float(number));
    else
        storeBytes(quint32(number));
}

float DevParamMap::shownFloat() const
{
    if (!has(Loaded))
        return 0.0f;
    // Float is not consulted here; a loaded value of another size gives NaN.
    return size == 4 ? floatValue() : std::numeric_limits<float>::quiet_NaN();
}

namespace {

quint32 valueMask(quint8 size)
{
    return size == 1 ? 0xFFu : size == 2 ? 0xFFFFu : 0xFFFFFFFFu;
}

} // namespace

void DevParamMap::storeBytes(quint32 bits)
{
    // Bytes beyond size survive: with size 1, storing 0xAB over 0x1234 gives 0x12AB.
    const quint32 mask = valueMask(size);
    value = qint32((quint32(value) & ~mask) | (bits & mask));
}

bool DevParamMap::sameValue(const DevParamMap& other) const
{
    // XOR leaves the differing bits, and this object's size decides which count.
    return ((quint32(value) ^ quint32(other.value)) & valueMask(size)) == 0;
}
