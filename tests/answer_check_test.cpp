#include "exercise/answer_check.h"

#include <string>

#include <gtest/gtest.h>

#include "in_memory.h"

namespace {

using console::Quantity;
using console::Text;
using exercise::AnswerStage;
using exercise::Candidates;
using testing_support::texts;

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

// Windows around the radian value 100 and the grad value 100.01 overlap.
const AnswerStage with_modes{Quantity::d, Text::label_d, 50.0f, 0.002, Text::wrong_4_places, Candidates{50.0f, 100.0f, 100.01f}};
const AnswerStage grad_edges{Quantity::d, Text::label_d, 50.0f, 0.002, Text::wrong_4_places, Candidates{50.0f, 10.0f, 100.25f}};
const AnswerStage plain{Quantity::d, Text::label_d, 50.0f, 0.002, Text::wrong_4_places, {}};
AnswerStage distance_stage(float rad)
{
    return {Quantity::d, Text::label_d, 50.0f, 0.008, Text::wrong_4_places, Candidates{50.0f, rad, 200.0f}, true};
}

class FirstWrongAnswer : public testing::TestWithParam<AttemptCase> {};

TEST_P(FirstWrongAnswer, gets_its_reason_and_the_label_again)
{
    testing_support::InMemoryDialogue run(GetParam().first_answer + "\n50\n");
    EXPECT_EQ(50.0f, exercise::check_answer(run.dialogue(), GetParam().stage));
    EXPECT_EQ(label + GetParam().reason + label, run.written()) << "first answer " << GetParam().first_answer;
}

// Window ends are open and decided in double precision: an entry of 99.992 lies below
// the lower end 100 - 0.008 (99.992f is below 99.992), the next float up is inside.
INSTANTIATE_TEST_SUITE_P(
    windows, FirstWrongAnswer,
    testing::Values(AttemptCase{"on the radian value", with_modes, "100", in_rad},
                    AttemptCase{"inside both windows: radians first", with_modes, "100.005", in_rad},
                    AttemptCase{"only in the grad window", with_modes, "100.017", in_grad},
                    AttemptCase{"just inside the upper end", with_modes, "99.99201", in_rad},
                    AttemptCase{"on the lower end of the radian window", with_modes, "99.992", wrong},
                    AttemptCase{"just inside the grad window's upper end", grad_edges, "100.257996", in_grad},
                    AttemptCase{"on the grad window's upper end", grad_edges, "100.258", wrong},
                    AttemptCase{"far from both", with_modes, "75", wrong},
                    AttemptCase{"near a mode value where there are none", plain, "100", wrong}));

INSTANTIATE_TEST_SUITE_P(
    negative_values, FirstWrongAnswer,
    testing::Values(
        AttemptCase{"matching a negative radian value", {Quantity::d, Text::label_d, 50.0f, 0.002, Text::wrong_4_places,
                                                          Candidates{50.0f, -189.18f, 63.7f}},
                     "-189.18", in_rad},
        AttemptCase{"a negative distance of the radian size", distance_stage(58.9f), "-58.9", negative + in_rad},
        AttemptCase{"a negative distance of another size", distance_stage(58.9f), "-60", wrong},
        AttemptCase{"a negative answer where no distance is asked",
                     {Quantity::d, Text::label_d, 50.0f, 0.008, Text::wrong_4_places, Candidates{50.0f, 58.9f, 200.0f}},
                     "-58.9", wrong}));

// The distance is taken in single precision and accepted up to the tolerance itself.
TEST(tolerance, an_answer_exactly_the_tolerance_away_is_accepted)
{
    const AnswerStage electronvolts{Quantity::E_alfa, Text::label_E_alfa, 13308.990234375f, 10.0, Text::wrong_1_eV, {}};
    testing_support::InMemoryDialogue run("13319.490234375\n13298.490234375\n13298.990234375\n");
    EXPECT_EQ(13298.990234375f, exercise::check_answer(run.dialogue(), electronvolts));
    const std::string label_E = texts({Text::label_E_alfa, Text::nl2});
    const std::string wrong_eV = texts({Text::wrong_1_eV});
    EXPECT_EQ(label_E + wrong_eV + label_E + wrong_eV + label_E, run.written());

    testing_support::InMemoryDialogue upper("13318.990234375\n");
    EXPECT_EQ(13318.990234375f, exercise::check_answer(upper.dialogue(), electronvolts));
}

TEST(tolerance, four_places_stages_accept_within_their_tolerance)
{
    const AnswerStage stage{Quantity::d, Text::label_d, 382.1465f, 0.008, Text::wrong_4_places, {}};
    testing_support::InMemoryDialogue run("382.1546\n382.1544\n");
    EXPECT_EQ(382.1544f, exercise::check_answer(run.dialogue(), stage));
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
