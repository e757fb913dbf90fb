#include "exercise/expected_values.h"

#include <cmath>

#include "exercise/constants.h"
#include "exercise/widen.h"

namespace exercise {

namespace {

using namespace constants;

// The angle, in radians, whose sine a calculator in this mode takes for an angle typed in
// degrees. The order of the operations is part of the result: it fixes the rounding.
double sine_argument(float Theta, CalculatorMode mode)
{
    const double theta = widen(Theta);
    switch (mode) {
    case CalculatorMode::DEG: return (theta * pi) / degrees_per_half_turn;
    case CalculatorMode::RAD: return theta;
    case CalculatorMode::GRAD: return (((theta * pi) / degrees_per_half_turn) * degrees_per_turn) / grads_per_turn;
    }
    return theta;
}

float d_for(float Lambda_min, float Theta_d, CalculatorMode mode)
{
    const double s = std::sin(sine_argument(Theta_d, mode));
    const double d = widen(Lambda_min) / (s + s);
    // A negative distance from a calculator in radians is still recognised by its size.
    return static_cast<float>(mode == CalculatorMode::RAD ? std::fabs(d) : d);
}

float wavelength_for(float doubled_d, float Theta_line, CalculatorMode mode)
{
    return static_cast<float>(std::sin(sine_argument(Theta_line, mode)) * widen(doubled_d));
}

}  // namespace

float lambda_min_expected(float U) { return hc_over_e_pm_kV / U; }

Candidates d_candidates(float Lambda_min, float Theta_d)
{
    return {d_for(Lambda_min, Theta_d, CalculatorMode::DEG), d_for(Lambda_min, Theta_d, CalculatorMode::RAD),
            d_for(Lambda_min, Theta_d, CalculatorMode::GRAD)};
}

Candidates line_candidates(float d, float Theta_line)
{
    const float doubled_d = d + d;
    return {wavelength_for(doubled_d, Theta_line, CalculatorMode::DEG),
            wavelength_for(doubled_d, Theta_line, CalculatorMode::RAD),
            wavelength_for(doubled_d, Theta_line, CalculatorMode::GRAD)};
}

float energy_fJ_expected(float Lambda_line) { return static_cast<float>(hc_fJ_pm / widen(Lambda_line)); }

float energy_eV_expected(float EJ_line)
{
    const float scaled = fJ_scale_to_eV * EJ_line;
    return static_cast<float>(widen(scaled) / electron_charge_1e19_C);
}

}  // namespace exercise
