// Every number the exercise is defined by, written out here as a literal. The other tests
// take their cases from exercise/limits.h and exercise/constants.h, so a number changed
// there moves those tests along with it; this table is where each is held to its value.
// A deliberate change of one of these numbers is a change of the exercise: edit it here too.

#include <iomanip>
#include <ostream>
#include <string>
#include <type_traits>

#include <gtest/gtest.h>

#include "exercise/constants.h"
#include "exercise/limits.h"
#include "exercise/widen.h"

namespace {

namespace limits = exercise::limits;
namespace constants = exercise::constants;

struct PinnedNumber {
    const char* name;
    double in_program;  // widened where the program holds it in single precision
    double written;
};

void PrintTo(const PinnedNumber& number, std::ostream* os) { *os << number.name; }

class Pinned : public testing::TestWithParam<PinnedNumber> {};

TEST_P(Pinned, number_is_the_one_written_here)
{
    const PinnedNumber& number = GetParam();
    EXPECT_EQ(number.written, number.in_program)
        << number.name << ": expected " << std::setprecision(17) << number.written << ", the program has "
        << number.in_program;
}

INSTANTIATE_TEST_SUITE_P(
    readings, Pinned,
    testing::Values(PinnedNumber{"tube_voltage_kV_lowest", limits::tube_voltage_kV.lowest, 10.0},
                    PinnedNumber{"tube_voltage_kV_highest", limits::tube_voltage_kV.highest, 35.1},
                    PinnedNumber{"Theta_d_lowest", limits::Theta_d_degrees.lowest, 2.9},
                    PinnedNumber{"Theta_d_highest", limits::Theta_d_degrees.highest, 4.2},
                    PinnedNumber{"Theta_alfa_lowest", limits::Theta_alfa_degrees.lowest, 7.0},
                    PinnedNumber{"Theta_alfa_highest", limits::Theta_alfa_degrees.highest, 7.8},
                    PinnedNumber{"Theta_alfa_looks_like_beta_lowest", limits::Theta_alfa_looks_like_beta.lowest, 6.0},
                    PinnedNumber{"Theta_alfa_looks_like_beta_highest", limits::Theta_alfa_looks_like_beta.highest, 6.9},
                    PinnedNumber{"Theta_beta_lowest", limits::Theta_beta_degrees.lowest, 6.0},
                    PinnedNumber{"Theta_beta_highest", limits::Theta_beta_degrees.highest, 7.0},
                    PinnedNumber{"Theta_beta_looks_like_alfa_lowest", limits::Theta_beta_looks_like_alfa.lowest, 7.0},
                    PinnedNumber{"Theta_beta_looks_like_alfa_highest", limits::Theta_beta_looks_like_alfa.highest, 7.9}),
    [](const testing::TestParamInfo<PinnedNumber>& p) { return std::string(p.param.name); });

INSTANTIATE_TEST_SUITE_P(
    results, Pinned,
    testing::Values(PinnedNumber{"lambda_min_tolerance_pm", limits::lambda_min_tolerance_pm, 0.008},
                    PinnedNumber{"d_tolerance_pm", limits::d_tolerance_pm, 0.008},
                    PinnedNumber{"line_wavelength_tolerance_pm", limits::line_wavelength_tolerance_pm, 0.002},
                    PinnedNumber{"energy_fJ_tolerance", limits::energy_fJ_tolerance, 0.002},
                    PinnedNumber{"energy_eV_tolerance", limits::energy_eV_tolerance, 10.0},
                    PinnedNumber{"diagnosis_half_width", limits::diagnosis_half_width, 0.008},
                    PinnedNumber{"asked_decimal_places", limits::asked_decimal_places, 4},
                    PinnedNumber{"asked_eV", limits::asked_eV, 1},
                    PinnedNumber{"anode_Z", limits::anode_Z, 42}),
    [](const testing::TestParamInfo<PinnedNumber>& p) { return std::string(p.param.name); });

INSTANTIATE_TEST_SUITE_P(
    constants, Pinned,
    testing::Values(PinnedNumber{"hc_over_e_pm_kV", exercise::widen(constants::hc_over_e_pm_kV), 1240.0},
                    PinnedNumber{"hc_fJ_pm", constants::hc_fJ_pm, 198.647},
                    PinnedNumber{"fJ_scale_to_eV", exercise::widen(constants::fJ_scale_to_eV), 10000.0},
                    PinnedNumber{"electron_charge_1e19_C", constants::electron_charge_1e19_C, 1.602},
                    PinnedNumber{"pi", constants::pi, 3.141592653589793},
                    PinnedNumber{"degrees_per_half_turn", constants::degrees_per_half_turn, 180.0},
                    PinnedNumber{"degrees_per_turn", constants::degrees_per_turn, 360.0},
                    PinnedNumber{"grads_per_turn", constants::grads_per_turn, 400.0}),
    [](const testing::TestParamInfo<PinnedNumber>& p) { return std::string(p.param.name); });

// The precision a constant is held in decides how the value computed with it rounds.
static_assert(std::is_same_v<decltype(constants::hc_over_e_pm_kV), const float>,
              "hc_over_e_pm_kV: the limit wavelength is divided in single precision");
static_assert(std::is_same_v<decltype(constants::fJ_scale_to_eV), const float>,
              "fJ_scale_to_eV: the scaled energy is formed in single precision");
static_assert(std::is_same_v<decltype(constants::hc_fJ_pm), const double>, "hc_fJ_pm: double precision");
static_assert(std::is_same_v<decltype(constants::electron_charge_1e19_C), const double>,
              "electron_charge_1e19_C: double precision");
static_assert(std::is_same_v<decltype(constants::pi), const double>, "pi: double precision");

}  // namespace
