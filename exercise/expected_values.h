#pragma once

namespace exercise {

// How a pocket calculator reads an angle typed in degrees before it takes the sine.
enum class CalculatorMode { DEG, RAD, GRAD };

// A result that goes through a sine, as each calculator mode gives it.
struct Candidates {
    float deg;   // the expected value
    float rad;   // calculator left in radians
    float grad;  // calculator left in grads
};

// Short-wavelength limit [pm] from the tube voltage [kV].
float lambda_min_expected(float U);
// Interplanar distance [pm] from the entered limit wavelength [pm] and its Bragg angle [degrees].
Candidates d_candidates(float Lambda_min, float Theta_d);
// Line wavelength [pm] from the entered distance [pm] and the line's Bragg angle [degrees].
Candidates line_candidates(float d, float Theta_line);
// Photon energy [fJ] from an entered line wavelength [pm].
float energy_fJ_expected(float Lambda_line);
// Photon energy [eV] from an entered energy [fJ].
float energy_eV_expected(float EJ_line);

}  // namespace exercise
