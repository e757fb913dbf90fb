#pragma once

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "exercise/limits.h"

// The floats on either side of each edge the exercise judges by, found from the constants of
// exercise/limits.h in single precision, as an entry is held: a changed limit moves the
// edges with it, and the tests keep testing the last float inside and the first outside.
namespace testing_support {

// An entry as typed: nine significant digits read back the same float.
inline std::string typed(float value)
{
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.9g", static_cast<double>(value));
    return digits;
}

struct Edge {
    float inside;
    float outside;
};

inline constexpr float upwards = std::numeric_limits<float>::infinity();
inline constexpr float downwards = -upwards;

// The last float that `inside` still takes, going from `start` (which it takes) `toward`
// one end, and the next float on.
template <typename Takes>
Edge last_taken(float start, float toward, Takes inside)
{
    float last = start;
    for (float next = std::nextafter(last, toward); inside(next); next = std::nextafter(last, toward)) last = next;
    return {last, std::nextafter(last, toward)};
}

// A reading's range, both ends included: the end at `limit`, reached from inside.
inline Edge range_edge(exercise::limits::Range range, bool upper)
{
    const auto inside = [range](float value) {
        return static_cast<double>(value) >= range.lowest && static_cast<double>(value) <= range.highest;
    };
    // Start a few floats inside the nearest one, then walk out to the end.
    float start = static_cast<float>(upper ? range.highest : range.lowest);
    for (int step = 0; step < 4 || !inside(start); ++step) start = std::nextafter(start, upper ? downwards : upwards);
    return last_taken(start, upper ? upwards : downwards, inside);
}

// A result's tolerance: the distance from the expected value is taken in single precision
// and accepted up to the tolerance itself.
inline Edge tolerance_edge(float expected, double tolerance, float toward)
{
    return last_taken(expected, toward, [expected, tolerance](float answer) {
        return static_cast<double>(std::fabs(expected - answer)) <= tolerance;
    });
}

// A calculator mode's window around its value: open at both ends, decided in double
// precision, exercise::limits::diagnosis_half_width either side.
inline Edge window_edge(float mode_value, float toward)
{
    const double centre = static_cast<double>(mode_value);
    const double half_width = exercise::limits::diagnosis_half_width;
    return last_taken(mode_value, toward, [centre, half_width](float answer) {
        return static_cast<double>(answer) > centre - half_width && static_cast<double>(answer) < centre + half_width;
    });
}

}  // namespace testing_support
