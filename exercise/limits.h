#pragma once

#include <cstdint>

// Every number the exercise judges by, in one place. Each is a double-precision constant:
// an entry is held in single precision, widened exactly, and compared with it (widen.h).
namespace exercise::limits {

// A reading's range, both ends included.
struct Range {
    double lowest;
    double highest;
};

// Readings the apparatus can plausibly give.
// The tube's supply goes up to 35 kV, as the complaint says; a reading up to 35.1 is taken.
inline constexpr Range tube_voltage_kV{10.0, 35.1};
// The Bragg angle at the short-wavelength limit, at any voltage of that range.
inline constexpr Range Theta_d_degrees{2.9, 4.2};
// The K-alpha line's Bragg angle on the lab's crystal.
inline constexpr Range Theta_alfa_degrees{7.0, 7.8};
// A K-alpha answer in this range is a K-beta angle typed in its place.
inline constexpr Range Theta_alfa_looks_like_beta{6.0, 6.9};
// The K-beta line's Bragg angle on the lab's crystal.
inline constexpr Range Theta_beta_degrees{6.0, 7.0};
// A K-beta answer in this range is a K-alpha angle typed in its place.
inline constexpr Range Theta_beta_looks_like_alfa{7.0, 7.9};

// What the complaints about a wrong result ask for: 4 decimal places (wrong_4_places), or
// photon energies to 1 eV (wrong_1_eV). A result given so is well within its tolerance.
inline constexpr int asked_decimal_places = 4;
inline constexpr int asked_eV = 1;

// Result tolerances: the largest accepted distance from the expected value, which is
// computed from the student's own earlier answers; these are the distances actually
// accepted.
inline constexpr double lambda_min_tolerance_pm = 0.008;
inline constexpr double d_tolerance_pm = 0.008;
// The two line wavelengths, and their photon energies in femtojoules, are held tighter.
inline constexpr double line_wavelength_tolerance_pm = 0.002;
inline constexpr double energy_fJ_tolerance = 0.002;
// The photon energies in electronvolts.
inline constexpr double energy_eV_tolerance = 10.0;

// Half-width of the window around a calculator-mode (RAD, GRAD) value: an answer that
// close is taken for that mode's result.
inline constexpr double diagnosis_half_width = 0.008;

// Molybdenum: the anode of the lab's tube.
inline constexpr std::int32_t anode_Z = 42;

}  // namespace exercise::limits
