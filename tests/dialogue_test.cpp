#include "console/dialogue.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "in_memory.h"

namespace {

using console::Quantity;
using console::Text;
using testing_support::InMemoryDialogue;
using testing_support::texts;

std::string as_printf_g(float value)
{
    char written[64];
    std::snprintf(written, sizeof written, "%g", static_cast<double>(value));
    return written;
}

std::string as_show_number(float value)
{
    InMemoryDialogue run("");
    run.dialogue().show_number(value);
    return run.written();
}

// Written out, since the dialogue itself formats through the C library: what a stream
// writes by default, on every platform alike.
TEST(show_number, writes_six_significant_digits_and_no_trailing_zeros)
{
    const std::vector<std::pair<float, std::string>> cases{
        {35.0f, "35"},        {34.5f, "34.5"},         {10.0f, "10"},       {35.1f, "35.1"},
        {12.3456789f, "12.3457"}, {999999.5f, "1e+06"}, {0.0001f, "0.0001"}, {0.00001234f, "1.234e-05"},
        {-0.0f, "-0"},        {100000.0f, "100000"}};
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(expected, as_show_number(value)) << "for the float " << static_cast<double>(value);
    }
}

TEST(show_number, writes_what_printf_g_writes)
{
    std::vector<float> values{35.0f, 34.5f, 10.0f, 35.1f, 12.3456789f, 0.5f, 100000.0f, 999999.5f, 1e6f,
                              1234567.0f, 0.0001f, 0.00001234f, -0.0f, -7.25f, 3.4028235e38f, 1e-40f};
    std::mt19937 bits(20261212);
    for (int i = 0; i < 20000; ++i) {
        const float random = std::bit_cast<float>(static_cast<std::uint32_t>(bits()));
        if (std::isfinite(random)) values.push_back(random);
    }
    for (const float value : values) {
        ASSERT_EQ(as_printf_g(value), as_show_number(value)) << "for the float " << std::hexfloat
                                                              << static_cast<double>(value);
    }
}

TEST(ask, writes_the_label_then_after_and_returns_the_entry)
{
    InMemoryDialogue run("34.5\n");
    EXPECT_EQ(34.5f, run.dialogue().ask(Quantity::U, Text::label_U, Text::nl));
    EXPECT_EQ("U = \n", run.written());
}

TEST(ask, several_numbers_on_a_line_answer_several_questions)
{
    InMemoryDialogue run("7.2 6.4\n");
    EXPECT_EQ(7.2f, run.dialogue().ask(Quantity::Theta_alfa, Text::label_Theta_alfa, Text::nl));
    EXPECT_EQ(6.4f, run.dialogue().ask(Quantity::Theta_beta, Text::label_Theta_beta, Text::nl));
    EXPECT_EQ("Theta_alfa = \nTheta_beta = \n", run.written());
}

TEST(ask, complains_once_per_unreadable_line_and_asks_again)
{
    InMemoryDialogue run("abc def 12\n34,5 12\n35\n");
    EXPECT_EQ(35.0f, run.dialogue().ask(Quantity::Lambda_min, Text::label_Lambda_min, Text::nl2));
    EXPECT_EQ(texts({Text::label_Lambda_min, Text::nl2, Text::not_a_number, Text::label_Lambda_min, Text::nl2,
                     Text::decimal_comma, Text::label_Lambda_min, Text::nl2}),
              run.written());
}

TEST(ask_integer, complains_about_what_is_not_a_32_bit_integer)
{
    InMemoryDialogue run("4e1x\n2147483648\n42,0\n-7\n");
    EXPECT_EQ(4, run.dialogue().ask_integer(Quantity::Z, Text::label_Z, Text::nl2));
    EXPECT_EQ(-7, run.dialogue().ask_integer(Quantity::Z, Text::label_Z, Text::nl2));
    const std::string Z = texts({Text::label_Z, Text::nl2});
    const std::string complaint = texts({Text::not_an_integer});
    EXPECT_EQ(Z + Z + complaint + Z + complaint + Z + complaint + Z, run.written());
}

TEST(ask, says_goodbye_and_throws_when_the_input_ends)
{
    for (const char* entries : {"", "\n\n  \n", "abc\n"}) {
        InMemoryDialogue run(entries);
        EXPECT_THROW(run.dialogue().ask(Quantity::U, Text::label_U, Text::nl), console::InputEnded) << "entries: " << entries;
        EXPECT_TRUE(run.written().ends_with(texts({Text::label_U, Text::input_ended})))
            << "entries: " << entries << "\nwritten: " << run.written();
    }
    InMemoryDialogue run("41\n");
    EXPECT_EQ(41, run.dialogue().ask_integer(Quantity::Z, Text::label_Z, Text::nl2));
    EXPECT_THROW(run.dialogue().ask_integer(Quantity::Z, Text::label_Z, Text::nl2), console::InputEnded);
}

}  // namespace

namespace {

TEST(events, name_the_question_at_each_label_the_refusal_and_the_entry_as_typed)
{
    InMemoryDialogue run("3,5\n+031.50e0 +042\n+042\n", console::OutputEncoding::utf8, console::Language::en);
    console::Dialogue& dialogue = run.dialogue();
    dialogue.began();
    EXPECT_FLOAT_EQ(31.5f, dialogue.ask(Quantity::Lambda_min, Text::label_Lambda_min, Text::nl2));
    dialogue.judged(false, 40.0f);
    dialogue.show(Text::wrong_4_places);
    EXPECT_FLOAT_EQ(42.0f, dialogue.ask(Quantity::Lambda_min, Text::label_Lambda_min, Text::nl2));
    dialogue.judged(true, 42.0f);
    dialogue.show(Text::correct);
    EXPECT_EQ(42, dialogue.ask_integer(Quantity::Z, Text::label_Z, Text::nl2));
    dialogue.judged(true, std::int32_t{42});
    dialogue.completed();
    const auto en = console::Language::en;
    const std::vector<std::string> expected{
        "began",
        "asked Lambda_min (Lambda_min [pm])",
        "refused Lambda_min: " + texts({Text::decimal_comma}, en),
        "asked Lambda_min (Lambda_min [pm])",
        "judged Lambda_min +031.50e0 wrong 40",
        "refused Lambda_min: " + texts({Text::wrong_4_places}, en),
        "asked Lambda_min (Lambda_min [pm])",
        "judged Lambda_min +042 correct 42",
        "asked Z (Z)",
        "judged Z +042 correct 42",
        "completed",
    };
    EXPECT_EQ(expected, run.heard().lines);
}

// A whole entry is reported as typed; one longer than the reader holds, as the number that
// was judged, never as its first characters (300 zeros before 31 are not 0).
TEST(events, report_an_entry_too_long_to_hold_as_the_number_it_gave)
{
    const std::string zeros(300, '0');
    const std::string long_real = zeros + "31.5";
    const std::string long_integer = "+" + zeros + "42";
    InMemoryDialogue run(long_real + " " + zeros + "0.000125e3\n" + long_integer + "\n");
    console::Dialogue& dialogue = run.dialogue();
    const std::vector<float> reals{31.5f, 0.125f};
    for (const float value : reals) {
        EXPECT_FLOAT_EQ(value, dialogue.ask(Quantity::d, Text::label_d, Text::nl2));
        dialogue.accepted();
    }
    EXPECT_EQ(42, dialogue.ask_integer(Quantity::Z, Text::label_Z, Text::nl2));
    dialogue.judged(true, std::int32_t{42});
    const std::vector<std::string> judged{"judged d 31.5 accepted", "judged d 0.125 accepted", "judged Z 42 correct 42"};
    EXPECT_EQ(judged, run.heard().only("judged"));
}

// What the course platform keeps of a response (SCORM 1.2's student_response) is at most
// 255 characters: an entry that long is reported as typed, one character more as the
// number it gave.
TEST(events, report_an_entry_of_255_characters_as_typed_and_a_longer_one_as_its_number)
{
    const std::string longest = std::string(252, '0') + "1.5";
    ASSERT_EQ(255u, longest.size());
    InMemoryDialogue run(longest + "\n0" + longest + "\n");
    for (int entry = 0; entry < 2; ++entry) {
        const auto ask = [&] { run.dialogue().ask(Quantity::d, Text::label_d, Text::nl2); };
        if (!testing_support::runs_through(entry, run, ask)) return;
        run.dialogue().accepted();
    }
    const std::vector<std::string> judged{"judged d " + longest + " accepted", "judged d 1.5 accepted"};
    EXPECT_EQ(judged, run.heard().only("judged"));
}

// A page hears the expected value in as few significant digits as give back the same
// float: from six up to the nine that some floats need.
TEST(events, give_the_expected_value_in_the_fewest_digits_that_read_back_the_same)
{
    const std::vector<std::pair<float, std::string>> cases{
        {40.0f, "40"},           {0.1f, "0.1"},           {382.1465f, "382.1465"},
        {16777216.0f, "16777216"}, {100.000015f, "100.000015"}, {13313.0205f, "13313.0205"},
        // Six digits read back this float (a tie, rounded to even); seven would say 8.600001e+09.
        {8600000512.0f, "8.6e+09"}};
    for (const auto& [value, digits] : cases) {
        InMemoryDialogue run("1\n");
        if (!testing_support::runs_through(digits, run, [&] {
                run.dialogue().ask(Quantity::Lambda_min, Text::label_Lambda_min, Text::nl2);
            })) {
            continue;
        }
        run.dialogue().judged(false, value);
        EXPECT_EQ(std::vector<std::string>{"judged Lambda_min 1 wrong " + digits}, run.heard().only("judged"))
            << "for the float " << std::hexfloat << static_cast<double>(value);
    }
}

}  // namespace
