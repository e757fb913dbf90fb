#pragma once

namespace exercise {

// Every comparison with a limit or tolerance widens the single-precision value exactly
// and compares in double precision; this makes each such widening visible.
constexpr double widen(float value) { return static_cast<double>(value); }

}  // namespace exercise
