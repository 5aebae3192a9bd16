.pragma library

// The scale of the dial from the shown range: its ends, the distance between
// two minor ticks (a tenth of the numbered step) and the decimals of the
// numbers. With the automatic range a range that shows nothing (max not above
// min, both of one sign) gives null, and the previous scale stays.
function dialRange(min, max, autoRange, unit) {
    var degrees = unit === "\u00b0"
    var lower
    var upper
    if (autoRange) {
        if (min < 0 && max >= 0) {
            upper = Math.ceil(Math.max(max, -min))
            lower = -upper
        } else if (max > min) {
            if (degrees) {
                lower = 0
                upper = 360
            } else if (max > 0) {
                lower = 0
                upper = max
            } else {
                lower = min
                upper = 0
            }
        } else {
            return null
        }
    } else {
        lower = min
        upper = max
    }

    // The numbered step is the largest power of ten below the span, at least 0.1.
    var span = Math.max(upper - lower, 1)
    var step = 0.1
    while (step < span)
        step *= 10
    step /= 10
    var decimals = step < 0.2 ? 1 : 0

    // A full circle of degrees keeps its ends; other ranges end on a step.
    if (!degrees) {
        upper = Math.ceil(upper / step) * step
        if (lower < 0 && upper > 0 && autoRange)
            lower = -upper
        else
            lower = Math.floor(lower / step) * step
    }
    return { min: lower, max: upper, step: step / 10, decimals: decimals }
}

// The needle's angle from straight up for a value on that scale; it may pass
// the scale's upper end by 3 degrees.
function needleAngle(value, realMin, realMax, min, max) {
    if (max === min)
        return 0
    var angle = (value - realMin) * 260 / (realMax - realMin) - 130
    if (isNaN(angle))
        return 0
    return Math.max(-130, Math.min(133, angle))
}
