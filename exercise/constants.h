#pragma once

// The constants the expected values are computed with, in the units of the exercise
// (picometres, kilovolts, femtojoules, electronvolts). Their types are part of the result:
// the limit wavelength and the energy scaled to electronvolts are formed in single precision.
namespace exercise::constants {

// h c / e, in pm kV: the limit wavelength is this over the tube voltage.
inline constexpr float hc_over_e_pm_kV = 1240.0f;
// h c, in fJ pm: a photon's energy is this over its wavelength.
inline constexpr double hc_fJ_pm = 198.647;
// An energy in fJ times this, over the electron charge below, is the energy in eV.
inline constexpr float fJ_scale_to_eV = 10000.0f;
// The electron charge in units of 1e-19 C.
inline constexpr double electron_charge_1e19_C = 1.602;

// The angle conversions of a pocket calculator: pi in double precision, degrees and grads.
inline constexpr double pi = 3.141592653589793;
inline constexpr double degrees_per_half_turn = 180.0;
inline constexpr double degrees_per_turn = 360.0;
inline constexpr double grads_per_turn = 400.0;

}  // namespace exercise::constants
