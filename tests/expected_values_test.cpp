// The expected values below were computed apart from this program, by
// expected_values_reference.py, which follows the same rules (single-precision entries,
// double-precision arithmetic and sine, one rounding at the end).

#include "exercise/expected_values.h"

#include <gtest/gtest.h>

namespace {

using exercise::Candidates;

struct CandidatesCase {
    float entered;
    float angle;
    Candidates want;
};

void PrintTo(const CandidatesCase& c, std::ostream* os) { *os << c.entered << " at " << c.angle; }

void expect_candidates(const Candidates& want, const Candidates& got)
{
    EXPECT_EQ(want.deg, got.deg) << "degrees";
    EXPECT_EQ(want.rad, got.rad) << "radians";
    EXPECT_EQ(want.grad, got.grad) << "grads";
}

class Distance : public testing::TestWithParam<CandidatesCase> {};

TEST_P(Distance, in_each_calculator_mode)
{
    expect_candidates(GetParam().want, exercise::d_candidates(GetParam().entered, GetParam().angle));
}

// Theta_d of 3.5 lies above pi radians, so a calculator in radians gives a negative
// distance; the radian value is its size.
INSTANTIATE_TEST_SUITE_P(
    table, Distance,
    testing::Values(
        CandidatesCase{41.33333206176758f, 3.5f, {338.5284118652344f, 58.915775299072266f, 376.0982360839844f}},
        CandidatesCase{40.0f, 3.0f, {382.1464538574219f, 141.7233428955078f, 424.5703125f}},
        CandidatesCase{124.0f, 2.9f, {1225.4674072265625f, 259.14398193359375f, 1361.5198974609375f}},
        CandidatesCase{35.4f, 4.2f, {241.67718505859375f, 20.308048248291016f, 268.4844970703125f}},
        CandidatesCase{40.007f, 3.0f, {382.21331787109375f, 141.74815368652344f, 424.64459228515625f}}));

class Wavelength : public testing::TestWithParam<CandidatesCase> {};

TEST_P(Wavelength, in_each_calculator_mode)
{
    expect_candidates(GetParam().want, exercise::line_candidates(GetParam().entered, GetParam().angle));
}

// In radians the sine of 6 to 2*pi is negative, and so is the wavelength; from 2*pi on it is positive.
INSTANTIATE_TEST_SUITE_P(
    table, Wavelength,
    testing::Values(
        CandidatesCase{338.5284f, 7.4f, {87.20194244384766f, 608.4765014648438f, 78.52325439453125f}},
        CandidatesCase{338.5284f, 6.0f, {70.7717056274414f, -189.18017578125f, 63.7166748046875f}},
        CandidatesCase{382.1465f, 7.0f, {93.14389038085938f, 502.1302795410156f, 83.86917114257812f}},
        CandidatesCase{382.1465f, 6.5f, {86.52042388916016f, 164.41470336914062f, 77.90015411376953f}},
        CandidatesCase{300.0f, 6.283185f, {65.66555786132812f, -0.00018119496235158294f, 59.12153244018555f}},
        CandidatesCase{300.0f, 6.2831853f, {65.66556549072266f, 0.00010490733257029206f, 59.12153625488281f}},
        CandidatesCase{300.0f, 6.3f, {65.84059143066406f, 10.088454246520996f, 59.27923583984375f}},
        CandidatesCase{400.0f, 7.8f, {108.57246398925781f, 798.8346557617188f, 97.77264404296875f}}));

TEST(limit_wavelength, is_1240_over_the_voltage_in_single_precision)
{
    EXPECT_EQ(40.0f, exercise::lambda_min_expected(31.0f));
    EXPECT_EQ(124.0f, exercise::lambda_min_expected(10.0f));
    EXPECT_EQ(41.33333206176758f, exercise::lambda_min_expected(30.0f));
    EXPECT_EQ(35.32763671875f, exercise::lambda_min_expected(35.1f));
}

TEST(energy, in_femtojoules_and_electronvolts)
{
    EXPECT_EQ(2.278012275695801f, exercise::energy_fJ_expected(87.2019f));
    EXPECT_EQ(2.806870698928833f, exercise::energy_fJ_expected(70.7717f));
    EXPECT_EQ(2.1326894760131836f, exercise::energy_fJ_expected(93.1439f));
    EXPECT_EQ(14219.7265625f, exercise::energy_eV_expected(2.278f));
    EXPECT_EQ(13312.734375f, exercise::energy_eV_expected(2.1327f));
    EXPECT_EQ(17521.22265625f, exercise::energy_eV_expected(2.8069f));
}

// Across the accepted angle ranges: degrees and grads always give positive values, a
// distance in radians is never negative, and grads take the sine of nine tenths of the
// angle, so a distance comes out larger by about 400/360 and a wavelength smaller.
TEST(candidates, keep_their_sign_and_ratio_over_the_accepted_ranges)
{
    for (float angle = 2.9f; angle <= 4.2f; angle += 0.01f) {
        const Candidates d = exercise::d_candidates(40.0f, angle);
        ASSERT_GT(d.deg, 0.0f) << "Theta_d " << angle;
        ASSERT_GE(d.rad, 0.0f) << "Theta_d " << angle;
        ASSERT_NEAR(400.0 / 360.0, static_cast<double>(d.grad / d.deg), 0.001) << "Theta_d " << angle;
    }
    for (float angle = 6.0f; angle <= 7.8f; angle += 0.01f) {
        const Candidates line = exercise::line_candidates(380.0f, angle);
        ASSERT_GT(line.deg, 0.0f) << "line angle " << angle;
        ASSERT_NEAR(360.0 / 400.0, static_cast<double>(line.grad / line.deg), 0.001) << "line angle " << angle;
    }
}

}  // namespace
