// Every number the exercise judges by, pinned at its edge through a real run: the ranges
// of the readings, the tolerance of each result, the windows of the calculator modes, and
// the physical constants, each against a value derived here from the physics.
// The limits are taken from exercise/limits.h, and the floats just inside and just outside
// each are found from them in single precision (float_edges.h); the numbers the texts quote
// are tied to the same constants by limits_test.cpp.

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exercise/expected_values.h"
#include "exercise/limits.h"
#include "exercise/measurements.h"
#include "exercise/result_questions.h"
#include "float_edges.h"
#include "in_memory.h"

namespace {

using console::Quantity;
using console::Text;
namespace limits = exercise::limits;
using testing_support::Edge;
using testing_support::texts;
using testing_support::typed;

std::string name(Quantity quantity) { return std::string(console::quantity_name(quantity)); }

// The page's view of one quantity: its complaints and verdicts, in order.
std::vector<std::string> heard_about(const testing_support::HeardEvents& heard, Quantity quantity)
{
    const std::string refused = "refused " + name(quantity) + ":";
    const std::string judged = "judged " + name(quantity) + " ";
    std::vector<std::string> found;
    std::copy_if(heard.lines.begin(), heard.lines.end(), std::back_inserter(found),
                 [&](const std::string& line) { return line.starts_with(refused) || line.starts_with(judged); });
    return found;
}

// --- The readings' ranges, both ends, judged in single precision ---------------------

struct RangeEnd {
    const char* about;
    Quantity quantity;
    limits::Range range;
    bool upper;
    std::optional<std::string> inside_complaint;  // none: the value inside is accepted
    std::string outside_complaint;
};

void PrintTo(const RangeEnd& r, std::ostream* os) { *os << r.about; }

const std::map<Quantity, float> plausible{
    {Quantity::U, 31.0f}, {Quantity::Theta_d, 3.3f}, {Quantity::Theta_alfa, 7.2f}, {Quantity::Theta_beta, 6.4f}};

const std::string too_low = texts({Text::U_too_low});
const std::string too_high = texts({Text::U_too_high});
const std::string implausible_at_31 = texts({Text::Theta_d_implausible}) + "31" + texts({Text::kV_unit, Text::enter_again});
const std::string invalid = texts({Text::angle_invalid});
const std::string beta_for_alfa = texts({Text::looks_like_beta, Text::alfa_angle_larger, Text::enter_again});
const std::string alfa_for_beta = texts({Text::looks_like_alfa, Text::beta_angle_smaller, Text::enter_again});

class ReadingRange : public testing::TestWithParam<RangeEnd> {};

TEST_P(ReadingRange, takes_the_float_just_inside_and_refuses_the_next_one_out)
{
    const RangeEnd& end = GetParam();
    const Edge edge = testing_support::range_edge(end.range, end.upper);
    std::string entries;
    std::vector<std::string> want;
    for (const auto& [quantity, value] : plausible) {
        if (quantity != end.quantity) {
            entries += typed(value) + "\n";
            continue;
        }
        entries += typed(edge.outside) + "\n" + typed(edge.inside) + "\n";
        want.push_back("refused " + name(quantity) + ": " + end.outside_complaint);
        if (end.inside_complaint) {
            entries += typed(value) + "\n";
            want.push_back("refused " + name(quantity) + ": " + *end.inside_complaint);
            want.push_back("judged " + name(quantity) + " " + typed(value) + " accepted");
        } else {
            want.push_back("judged " + name(quantity) + " " + typed(edge.inside) + " accepted");
        }
    }
    testing_support::InMemoryDialogue run(entries);
    if (!testing_support::runs_through(end, run, [&] { exercise::read_measurements(run.dialogue()); })) return;
    EXPECT_EQ(want, heard_about(run.heard(), end.quantity))
        << "limit " << (end.upper ? end.range.highest : end.range.lowest) << ": inside " << typed(edge.inside) << ", outside " << typed(edge.outside);
}

INSTANTIATE_TEST_SUITE_P(
    table, ReadingRange,
    testing::Values(
        RangeEnd{"U, its lowest", Quantity::U, limits::tube_voltage_kV, false, std::nullopt, too_low},
        RangeEnd{"U, its highest", Quantity::U, limits::tube_voltage_kV, true, std::nullopt, too_high},
        RangeEnd{"Theta_d, its lowest", Quantity::Theta_d, limits::Theta_d_degrees, false, std::nullopt,
                 implausible_at_31},
        RangeEnd{"Theta_d, its highest", Quantity::Theta_d, limits::Theta_d_degrees, true, std::nullopt,
                 implausible_at_31},
        RangeEnd{"Theta_alfa, its lowest", Quantity::Theta_alfa, limits::Theta_alfa_degrees, false, std::nullopt,
                 invalid},
        RangeEnd{"Theta_alfa, its highest", Quantity::Theta_alfa, limits::Theta_alfa_degrees, true, std::nullopt,
                 invalid},
        RangeEnd{"a K-beta angle for K-alpha, the lowest", Quantity::Theta_alfa, limits::Theta_alfa_looks_like_beta,
                 false, beta_for_alfa, invalid},
        RangeEnd{"a K-beta angle for K-alpha, the highest", Quantity::Theta_alfa, limits::Theta_alfa_looks_like_beta,
                 true, beta_for_alfa, invalid},
        RangeEnd{"Theta_beta, its lowest", Quantity::Theta_beta, limits::Theta_beta_degrees, false, std::nullopt,
                 invalid},
        RangeEnd{"Theta_beta, its highest; above it a K-alpha angle", Quantity::Theta_beta,
                 limits::Theta_beta_degrees, true, std::nullopt, alfa_for_beta},
        RangeEnd{"a K-alpha angle for K-beta, the highest", Quantity::Theta_beta, limits::Theta_beta_looks_like_alfa,
                 true, alfa_for_beta, invalid}));

// --- The eight results: each tolerance at its edge, in a whole run ---------------------

const exercise::Measurements readings{31.0f, 3.3f, 7.2f, 6.4f};

// What the program expects of a result, from the readings and the answers accepted so far.
exercise::Candidates expected_of(Quantity quantity, const std::map<Quantity, float>& accepted)
{
    using namespace exercise;
    const auto only = [](float value) { return Candidates{value, value, value}; };
    const auto at = [&](Quantity q) { return accepted.at(q); };
    switch (quantity) {
    case Quantity::Lambda_min: return only(lambda_min_expected(readings.U));
    case Quantity::d: return d_candidates(at(Quantity::Lambda_min), readings.Theta_d);
    case Quantity::Lambda_alfa: return line_candidates(at(Quantity::d), readings.Theta_alfa);
    case Quantity::Lambda_beta: return line_candidates(at(Quantity::d), readings.Theta_beta);
    case Quantity::EJ_alfa: return only(energy_fJ_expected(at(Quantity::Lambda_alfa)));
    case Quantity::EJ_beta: return only(energy_fJ_expected(at(Quantity::Lambda_beta)));
    case Quantity::E_alfa: return only(energy_eV_expected(at(Quantity::EJ_alfa)));
    case Quantity::E_beta: return only(energy_eV_expected(at(Quantity::EJ_beta)));
    default: return only(0.0f);
    }
}

const std::vector<Quantity> results{Quantity::Lambda_min, Quantity::d,       Quantity::Lambda_alfa,
                                    Quantity::Lambda_beta, Quantity::EJ_alfa, Quantity::EJ_beta,
                                    Quantity::E_alfa,      Quantity::E_beta};

using Attempt = std::function<float(const exercise::Candidates&)>;

// Answers every result with the program's own value, except `tried`, which gets the
// `attempts` made from its values instead (the last of them must be accepted).
std::string results_entries(Quantity tried, const std::vector<Attempt>& attempts,
                            std::vector<float>* tried_values = nullptr)
{
    std::map<Quantity, float> accepted;
    std::string entries;
    for (const Quantity quantity : results) {
        const exercise::Candidates values = expected_of(quantity, accepted);
        float answer = values.deg;
        if (quantity == tried) {
            for (const auto& attempt : attempts) {
                answer = attempt(values);
                entries += typed(answer) + "\n";
                if (tried_values) tried_values->push_back(answer);
            }
        } else {
            entries += typed(answer) + "\n";
        }
        accepted[quantity] = answer;
    }
    return entries + std::to_string(limits::anode_Z) + "\n";
}

struct Tolerance {
    Quantity quantity;
    double tolerance;
    Text retry_text;
};

void PrintTo(const Tolerance& t, std::ostream* os) { *os << console::quantity_name(t.quantity); }

class ResultTolerance : public testing::TestWithParam<Tolerance> {};

// On each side in turn: the first float beyond the tolerance on both sides is refused, then
// the last float within it on that side is accepted.
TEST_P(ResultTolerance, refuses_just_beyond_on_both_sides_and_accepts_just_within)
{
    const Tolerance& stage = GetParam();
    const auto edge = [&stage](float toward) {
        return [&stage, toward](const exercise::Candidates& v) {
            return testing_support::tolerance_edge(v.deg, stage.tolerance, toward);
        };
    };
    const auto above = edge(testing_support::upwards);
    const auto below = edge(testing_support::downwards);
    const std::string q = name(stage.quantity);
    const std::string complaint = "refused " + q + ": " + texts({stage.retry_text});
    for (const bool from_above : {false, true}) {
        SCOPED_TRACE(from_above ? "accepted from above" : "accepted from below");
        std::vector<float> tried;
        const std::string entries = results_entries(
            stage.quantity,
            {[&](const exercise::Candidates& v) { return above(v).outside; },
             [&](const exercise::Candidates& v) { return below(v).outside; },
             [&](const exercise::Candidates& v) { return (from_above ? above : below)(v).inside; }},
            &tried);
        testing_support::InMemoryDialogue run(entries);
        if (!testing_support::runs_through(stage, run, [&] { exercise::run_results(run.dialogue(), readings); })) {
            return;
        }
        const std::vector<std::string> events = heard_about(run.heard(), stage.quantity);
        ASSERT_EQ(5u, events.size()) << testing::PrintToString(events);
        EXPECT_EQ("judged " + q + " " + typed(tried[0]) + " wrong", events[0].substr(0, events[0].rfind(' ')));
        EXPECT_EQ(complaint, events[1]);
        EXPECT_EQ("judged " + q + " " + typed(tried[1]) + " wrong", events[2].substr(0, events[2].rfind(' ')));
        EXPECT_EQ(complaint, events[3]);
        EXPECT_EQ("judged " + q + " " + typed(tried[2]) + " correct", events[4].substr(0, events[4].rfind(' ')));
        EXPECT_EQ("completed", run.heard().lines.back());
    }
}

INSTANTIATE_TEST_SUITE_P(table, ResultTolerance,
                         testing::Values(Tolerance{Quantity::Lambda_min, limits::lambda_min_tolerance_pm,
                                                   Text::wrong_4_places},
                                         Tolerance{Quantity::d, limits::d_tolerance_pm, Text::wrong_4_places},
                                         Tolerance{Quantity::Lambda_alfa, limits::line_wavelength_tolerance_pm,
                                                   Text::wrong_4_places},
                                         Tolerance{Quantity::Lambda_beta, limits::line_wavelength_tolerance_pm,
                                                   Text::wrong_4_places},
                                         Tolerance{Quantity::EJ_alfa, limits::energy_fJ_tolerance,
                                                   Text::wrong_4_places},
                                         Tolerance{Quantity::EJ_beta, limits::energy_fJ_tolerance,
                                                   Text::wrong_4_places},
                                         Tolerance{Quantity::E_alfa, limits::energy_eV_tolerance, Text::wrong_1_eV},
                                         Tolerance{Quantity::E_beta, limits::energy_eV_tolerance, Text::wrong_1_eV}),
                         [](const testing::TestParamInfo<Tolerance>& p) { return name(p.param.quantity); });

// --- The calculator-mode windows, at every stage with a sine ---------------------------

class ModeWindow : public testing::TestWithParam<Quantity> {};

TEST_P(ModeWindow, names_the_mode_just_within_and_not_just_beyond)
{
    using testing_support::window_edge;
    const Quantity quantity = GetParam();
    const std::string entries = results_entries(
        quantity, {[](const exercise::Candidates& v) { return window_edge(v.rad, testing_support::upwards).inside; },
                   [](const exercise::Candidates& v) { return window_edge(v.rad, testing_support::downwards).outside; },
                   [](const exercise::Candidates& v) { return window_edge(v.grad, testing_support::downwards).inside; },
                   [](const exercise::Candidates& v) { return window_edge(v.grad, testing_support::upwards).outside; },
                   [](const exercise::Candidates& v) { return v.deg; }});
    testing_support::InMemoryDialogue run(entries);
    if (!testing_support::runs_through(name(quantity), run, [&] { exercise::run_results(run.dialogue(), readings); })) {
        return;
    }
    const std::string refused = "refused " + name(quantity) + ": ";
    const std::vector<std::string> want{
        refused + texts({Text::calc_in_rad, Text::switch_rad_to_deg}),
        refused + texts({Text::wrong_4_places}),
        refused + texts({Text::calc_in_grad, Text::switch_grad_to_deg}),
        refused + texts({Text::wrong_4_places}),
    };
    EXPECT_EQ(want, run.heard().only(refused));
    const std::string diagnosed = "diagnosed " + name(quantity) + " ";
    const std::vector<std::string> modes{diagnosed + "rad", diagnosed + "grad"};
    EXPECT_EQ(modes, run.heard().only(diagnosed)) << "only the answers a mode explains are diagnosed, once each";
}

INSTANTIATE_TEST_SUITE_P(table, ModeWindow, testing::Values(Quantity::d, Quantity::Lambda_alfa, Quantity::Lambda_beta),
                         [](const testing::TestParamInfo<Quantity>& p) { return name(p.param); });

// --- The physical constants, from the physics ------------------------------------------

// The lab computes with h = 6.6262e-34 J s, c = 2.9979e8 m/s and e = 1.602e-19 C:
//   h c       = 1.98647e-25 J m    = 198.647 fJ pm    (1 fJ pm = 1e-27 J m)
//   h c / e   = 1.23999e-6 V m     = 1240.0 pm kV     (1 pm kV = 1e-9 V m)
//   1 fJ / e  = 1e-15 J / 1.602e-19 C = 6242.2 eV
// so that lambda_min = h c / (e U), E = h c / lambda, and E[eV] = E[fJ] * 1e-15 / e.
// The program's values agree with these to within rounding (about 1e-5 of the value);
// a constant changed in its fourth digit is off by 5e-5 or more.
TEST(physical_constants, agree_with_the_physics)
{
    const double h = 6.6262e-34;
    const double c = 2.9979e8;
    const double e = 1.602e-19;
    const double hc_fJ_pm = h * c / 1e-27;
    const double hc_over_e_pm_kV = h * c / e / 1e-9;
    const double eV_per_fJ = 1e-15 / e;
    const double relative = 2e-5;
    for (const float U : {10.0f, 25.0f, 31.0f, 35.1f}) {
        const double want = hc_over_e_pm_kV / static_cast<double>(U);
        EXPECT_NEAR(want, static_cast<double>(exercise::lambda_min_expected(U)), want * relative) << "U = " << U;
    }
    for (const float wavelength : {60.0f, 70.7717f, 87.2019f, 110.0f}) {
        const double want = hc_fJ_pm / static_cast<double>(wavelength);
        EXPECT_NEAR(want, static_cast<double>(exercise::energy_fJ_expected(wavelength)), want * relative)
            << "lambda = " << wavelength;
    }
    for (const float energy : {1.8f, 2.278f, 2.8069f, 3.3f}) {
        const double want = static_cast<double>(energy) * eV_per_fJ;
        EXPECT_NEAR(want, static_cast<double>(exercise::energy_eV_expected(energy)), want * relative)
            << "E = " << energy << " fJ";
    }
}

}  // namespace
