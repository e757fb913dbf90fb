#include "exercise/answer_check.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "exercise/limits.h"
#include "float_edges.h"
#include "in_memory.h"

namespace {

using console::Quantity;
using console::Text;
using exercise::AnswerStage;
using exercise::Candidates;
using testing_support::downwards;
using testing_support::texts;
using testing_support::typed;
using testing_support::upwards;
using testing_support::window_edge;
namespace limits = exercise::limits;

const std::string label = texts({Text::label_d, Text::nl2});
const std::string wrong = texts({Text::wrong_4_places});
const std::string in_rad = texts({Text::calc_in_rad, Text::switch_rad_to_deg});
const std::string in_grad = texts({Text::calc_in_grad, Text::switch_grad_to_deg});
const std::string negative = texts({Text::negative_d});

struct AttemptCase {
    const char* about;
    AnswerStage stage;
    std::string first_answer;  // the right answer follows it
    std::string reason;        // written after the first answer
};

void PrintTo(const AttemptCase& c, std::ostream* os) { *os << c.about; }

const double tolerance = limits::d_tolerance_pm;
const double half_width = limits::diagnosis_half_width;
// A value `times` half-widths of a mode's window away from `value`.
float beside(float value, double times) { return static_cast<float>(static_cast<double>(value) + times * half_width); }

// Windows around the radian value 100 and the grad value a little above it overlap.
const float rad_value = 100.0f;
const float grad_value = beside(rad_value, 1.25);
const AnswerStage with_modes{Quantity::d, Text::label_d, 50.0f, tolerance, Text::wrong_4_places,
                             Candidates{50.0f, rad_value, grad_value}};
const AnswerStage grad_edges{Quantity::d, Text::label_d, 50.0f, tolerance, Text::wrong_4_places,
                             Candidates{50.0f, 10.0f, 100.25f}};
const AnswerStage plain{Quantity::d, Text::label_d, 50.0f, tolerance, Text::wrong_4_places, {}};
AnswerStage distance_stage(float rad)
{
    return {Quantity::d, Text::label_d, 50.0f, tolerance, Text::wrong_4_places, Candidates{50.0f, rad, 200.0f}, true};
}

class FirstWrongAnswer : public testing::TestWithParam<AttemptCase> {};

TEST_P(FirstWrongAnswer, gets_its_reason_and_the_label_again)
{
    testing_support::InMemoryDialogue run(GetParam().first_answer + "\n50\n");
    float accepted = 0.0f;
    const auto answer = [&] { accepted = exercise::check_answer(run.dialogue(), GetParam().stage); };
    if (!testing_support::runs_through(GetParam(), run, answer)) return;
    EXPECT_EQ(50.0f, accepted);
    EXPECT_EQ(label + GetParam().reason + label, run.written()) << "first answer " << GetParam().first_answer;
}

// Window ends are open and decided in double precision: the edges are the last float
// inside and the first one outside, as float_edges.h finds them.
INSTANTIATE_TEST_SUITE_P(
    windows, FirstWrongAnswer,
    testing::Values(
        AttemptCase{"on the radian value", with_modes, typed(rad_value), in_rad},
        AttemptCase{"inside both windows: radians first", with_modes, typed(beside(rad_value, 0.625)), in_rad},
        AttemptCase{"only in the grad window", with_modes, typed(beside(rad_value, 2)), in_grad},
        AttemptCase{"just inside the radian window's lower end", with_modes,
                    typed(window_edge(rad_value, downwards).inside), in_rad},
        AttemptCase{"just below the radian window", with_modes, typed(window_edge(rad_value, downwards).outside),
                    wrong},
        AttemptCase{"just inside the grad window's upper end", grad_edges,
                    typed(window_edge(grad_edges.alternatives->grad, upwards).inside), in_grad},
        AttemptCase{"just above the grad window", grad_edges,
                    typed(window_edge(grad_edges.alternatives->grad, upwards).outside), wrong},
        AttemptCase{"far from both", with_modes, "75", wrong},
        AttemptCase{"near a mode value where there are none", plain, "100", wrong}));

INSTANTIATE_TEST_SUITE_P(
    negative_values, FirstWrongAnswer,
    testing::Values(
        AttemptCase{"matching a negative radian value", {Quantity::d, Text::label_d, 50.0f, tolerance, Text::wrong_4_places,
                                                          Candidates{50.0f, -189.18f, 63.7f}},
                     "-189.18", in_rad},
        AttemptCase{"a negative distance of the radian size", distance_stage(58.9f), "-58.9", negative + in_rad},
        AttemptCase{"a negative distance of another size", distance_stage(58.9f), "-60", wrong},
        AttemptCase{"a negative answer where no distance is asked",
                     {Quantity::d, Text::label_d, 50.0f, tolerance, Text::wrong_4_places, Candidates{50.0f, 58.9f, 200.0f}},
                     "-58.9", wrong}));

// The distance is taken in single precision and accepted up to the tolerance itself.
TEST(tolerance, an_answer_exactly_the_tolerance_away_is_accepted)
{
    const float expected = 13308.990234375f;
    const double eV = limits::energy_eV_tolerance;
    const float exactly_above = static_cast<float>(static_cast<double>(expected) + eV);
    const float exactly_below = static_cast<float>(static_cast<double>(expected) - eV);
    ASSERT_EQ(static_cast<double>(expected) + eV, static_cast<double>(exactly_above)) << "not a float";
    ASSERT_EQ(static_cast<double>(expected) - eV, static_cast<double>(exactly_below)) << "not a float";
    const AnswerStage electronvolts{Quantity::E_alfa, Text::label_E_alfa, expected, eV, Text::wrong_1_eV, {}};
    testing_support::InMemoryDialogue run(typed(std::nextafter(exactly_above, upwards)) + "\n" +
                                          typed(std::nextafter(exactly_below, downwards)) + "\n" +
                                          typed(exactly_below) + "\n");
    EXPECT_EQ(exactly_below, exercise::check_answer(run.dialogue(), electronvolts));
    const std::string label_E = texts({Text::label_E_alfa, Text::nl2});
    const std::string wrong_eV = texts({Text::wrong_1_eV});
    EXPECT_EQ(label_E + wrong_eV + label_E + wrong_eV + label_E, run.written());

    testing_support::InMemoryDialogue upper(typed(exactly_above) + "\n");
    EXPECT_EQ(exactly_above, exercise::check_answer(upper.dialogue(), electronvolts));
}

TEST(tolerance, four_places_stages_accept_within_their_tolerance)
{
    const float expected = 382.1465f;
    const AnswerStage stage{Quantity::d, Text::label_d, expected, tolerance, Text::wrong_4_places, {}};
    const testing_support::Edge edge = testing_support::tolerance_edge(expected, tolerance, upwards);
    testing_support::InMemoryDialogue run(typed(edge.outside) + "\n" + typed(edge.inside) + "\n");
    EXPECT_EQ(edge.inside, exercise::check_answer(run.dialogue(), stage));
    EXPECT_EQ(label + wrong + label, run.written());
}

TEST(attempts, are_unlimited_and_a_diagnosed_answer_is_never_accepted)
{
    std::string answers;
    for (int i = 0; i < 1000; ++i) answers += "100\n";
    testing_support::InMemoryDialogue run(answers + "50.001\n");
    EXPECT_EQ(50.001f, exercise::check_answer(run.dialogue(), with_modes));
    std::string expected;
    for (int i = 0; i < 1000; ++i) expected += label + in_rad;
    EXPECT_EQ(expected + label, run.written());
}

}  // namespace
