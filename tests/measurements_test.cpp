#include "exercise/measurements.h"

#include <string>

#include <gtest/gtest.h>

#include "exercise/limits.h"
#include "float_edges.h"
#include "in_memory.h"

namespace {

using console::Text;
using testing_support::texts;
using testing_support::typed;
namespace limits = exercise::limits;

const std::string opening = texts({Text::data_intro, Text::decimal_point_warning});
const std::string U = texts({Text::label_U, Text::nl});
const std::string Theta_d = texts({Text::label_Theta_d, Text::nl});
const std::string Theta_alfa = texts({Text::label_Theta_alfa, Text::nl});
const std::string Theta_beta = texts({Text::label_Theta_beta, Text::nl});
const std::string too_high = texts({Text::U_too_high});
const std::string too_low = texts({Text::U_too_low});
std::string implausible(const std::string& voltage)
{
    return texts({Text::Theta_d_implausible}) + voltage + texts({Text::kV_unit, Text::enter_again});
}
const std::string looks_like_beta = texts({Text::looks_like_beta, Text::alfa_angle_larger, Text::enter_again});
const std::string looks_like_alfa = texts({Text::looks_like_alfa, Text::beta_angle_smaller, Text::enter_again});
const std::string invalid = texts({Text::angle_invalid});

struct EntryCase {
    const char* about;
    std::string entries;
    std::string written_after_opening;
    exercise::Measurements accepted;
};

void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.about; }

class MeasurementEntry : public testing::TestWithParam<EntryCase> {};

TEST_P(MeasurementEntry, writes_exactly_and_accepts_only_plausible_readings)
{
    testing_support::InMemoryDialogue run(GetParam().entries);
    exercise::Measurements got{};
    if (!testing_support::runs_through(GetParam(), run, [&] { got = exercise::read_measurements(run.dialogue()); })) {
        return;
    }
    EXPECT_EQ(opening + GetParam().written_after_opening, run.written());
    const exercise::Measurements& want = GetParam().accepted;
    EXPECT_EQ(want.U, got.U);
    EXPECT_EQ(want.Theta_d, got.Theta_d);
    EXPECT_EQ(want.Theta_alfa, got.Theta_alfa);
    EXPECT_EQ(want.Theta_beta, got.Theta_beta);
}

const std::string accepted_angles = Theta_d + Theta_alfa + Theta_beta;

// The four readings at one end of their ranges, as found from limits.h in single precision.
exercise::Measurements range_ends(bool upper, bool inside)
{
    const auto at = [&](limits::Range range) {
        const testing_support::Edge edge = testing_support::range_edge(range, upper);
        return inside ? edge.inside : edge.outside;
    };
    return {at(limits::tube_voltage_kV), at(limits::Theta_d_degrees), at(limits::Theta_alfa_degrees),
            at(limits::Theta_beta_degrees)};
}
std::string entries_of(const exercise::Measurements& m)
{
    return typed(m.U) + "\n" + typed(m.Theta_d) + "\n" + typed(m.Theta_alfa) + "\n" + typed(m.Theta_beta) + "\n";
}
const exercise::Measurements lowest = range_ends(false, true);
const exercise::Measurements highest = range_ends(true, true);
const exercise::Measurements below = range_ends(false, false);
const exercise::Measurements above = range_ends(true, false);

INSTANTIATE_TEST_SUITE_P(
    voltage, MeasurementEntry,
    testing::Values(
        EntryCase{"the lower end of every range", entries_of(lowest), U + accepted_angles, lowest},
        EntryCase{"the upper end of every range", entries_of(highest), U + accepted_angles, highest},
        EntryCase{"too low, too high, then right", "5\n50\n30\n3\n7.4\n6.6\n",
                   U + too_low + U + too_high + U + accepted_angles, {30, 3, 7.4f, 6.6f}},
        EntryCase{"just beyond each end of the voltage's range",
                   typed(above.U) + "\n" + typed(below.U) + "\n-30\n" + typed(lowest.U) + "\n3\n7.4\n6.6\n",
                   U + too_high + U + too_low + U + too_low + U + accepted_angles, {lowest.U, 3, 7.4f, 6.6f}}));

INSTANTIATE_TEST_SUITE_P(
    angles, MeasurementEntry,
    testing::Values(
        EntryCase{"Theta_d out of range names the voltage", "35\n5\n2.8\n4.3\n-3\n3\n7.4\n6.6\n",
                   U + Theta_d + implausible("35") + Theta_d + implausible("35") + Theta_d + implausible("35") +
                       Theta_d + implausible("35") + Theta_d + Theta_alfa + Theta_beta,
                   {35, 3, 7.4f, 6.6f}},
        EntryCase{"the voltage as six significant digits", "12.3456789\n5\n3\n7.4\n6.6\n",
                   U + Theta_d + implausible("12.3457") + accepted_angles, {12.3456789f, 3, 7.4f, 6.6f}},
        EntryCase{"a K-beta angle for K-alpha, and 7.8 and 6.9 judged in single precision",
                   "34.5\n3\n6.5\n7.8\n6.9\n6.95\n8\n6\n-7\n7\n6.6\n",
                   U + Theta_d + Theta_alfa + looks_like_beta + Theta_alfa + invalid + Theta_alfa + invalid +
                       Theta_alfa + invalid + Theta_alfa + invalid + Theta_alfa + looks_like_beta + Theta_alfa +
                       invalid + Theta_alfa + Theta_beta,
                   {34.5f, 3, 7, 6.6f}},
        EntryCase{"a K-alpha angle for K-beta", "30\n3\n7.4\n7.5\n7.0000005\n7.9\n5.9\n-6\n8\n7\n",
                   U + Theta_d + Theta_alfa + Theta_beta + looks_like_alfa + Theta_beta + looks_like_alfa +
                       Theta_beta + invalid + Theta_beta + invalid + Theta_beta + invalid + Theta_beta + invalid +
                       Theta_beta,
                   {30, 3, 7.4f, 7}},
        EntryCase{"all four readings on one line", "30 3.5 7.4 6.6\n", U + accepted_angles, {30, 3.5f, 7.4f, 6.6f}}));

INSTANTIATE_TEST_SUITE_P(
    unreadable, MeasurementEntry,
    testing::Values(EntryCase{"letters and a decimal comma", "trzydzieści\n34,5\n34.5\n3\n7.4\n6.6\n",
                               U + texts({Text::not_a_number}) + U + texts({Text::decimal_comma}) + U +
                                   accepted_angles,
                               {34.5f, 3, 7.4f, 6.6f}}));

TEST(measurement_entry_end, the_input_ending_stops_the_entry)
{
    testing_support::InMemoryDialogue run("30\n3\n");
    EXPECT_THROW(exercise::read_measurements(run.dialogue()), console::InputEnded);
    EXPECT_EQ(opening + U + Theta_d + texts({Text::label_Theta_alfa, Text::input_ended}), run.written());
}

}  // namespace
