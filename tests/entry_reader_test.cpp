#include "console/entry_reader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using console::EntryStatus;

// Reads entries until the input ends, dropping the rest of the line after an entry that
// cannot be read, as the dialogue does. Numbers are written in their shortest exact form.
template <typename Read>
std::string read_all(const std::string& input, Read read)
{
    console::StringSource in(input);
    console::EntryReader reader(in);
    std::string seen;
    for (;;) {
        const auto entry = read(reader);
        if (entry.status == EntryStatus::input_ended) return seen;
        if (!seen.empty()) seen += ' ';
        if (entry.status == EntryStatus::number) {
            std::array<char, 64> digits{};
            seen.append(digits.data(), std::to_chars(digits.data(), digits.data() + digits.size(), entry.value).ptr);
        } else {
            seen += entry.status == EntryStatus::decimal_comma ? "comma" : "bad";
            reader.discard_line();
        }
    }
}

std::string reals(const std::string& input)
{
    return read_all(input, [](console::EntryReader& reader) { return reader.read_real(); });
}

std::string integers(const std::string& input)
{
    return read_all(input, [](console::EntryReader& reader) { return reader.read_integer(); });
}

struct Reading {
    std::string input;
    std::string entries;
};

void PrintTo(const Reading& r, std::ostream* os) { *os << '"' << r.input.substr(0, 60) << '"'; }

class RealEntries : public testing::TestWithParam<Reading> {};

TEST_P(RealEntries, read_as_the_longest_number_with_the_rest_left_for_the_next)
{
    EXPECT_EQ(GetParam().entries, reals(GetParam().input)) << "input: \"" << GetParam().input.substr(0, 60) << '"';
}

const std::string many_zeros(1000, '0');

INSTANTIATE_TEST_SUITE_P(
    forms, RealEntries,
    testing::Values(Reading{"34.5\n", "34.5"}, Reading{"+35\n", "35"}, Reading{".5\n", "0.5"},
                    Reading{"5.\n", "5"}, Reading{"3.5e0\n", "3.5"}, Reading{"-7.25E+2\n", "-725"},
                    Reading{"1e-3\n", "0.001"}, Reading{"-0\n", "-0"}, Reading{"35", "35"},
                    Reading{"\n\n  \t\r\n35\n", "35"}, Reading{"7.2 6.4\n", "7.2 6.4"},
                    Reading{"7.2\t6.4 7.5\n6\n", "7.2 6.4 7.5 6"}, Reading{"", ""}, Reading{"\n \n", ""}));

INSTANTIATE_TEST_SUITE_P(
    leftovers, RealEntries,
    testing::Values(Reading{"3e\n", "3 bad"}, Reading{"3e+\n", "3 bad"}, Reading{"3E-x 4\n5\n", "3 bad 5"},
                    Reading{"1.5.3\n", "1.5 0.3"}, Reading{"35kV\n7\n", "35 bad 7"},
                    Reading{"34, 7\n8\n", "34 bad 8"}, Reading{"34,\n", "34 bad"}));

INSTANTIATE_TEST_SUITE_P(
    unreadable, RealEntries,
    testing::Values(Reading{"abc def ghi\n42\n", "bad 42"}, Reading{"+\n", "bad"}, Reading{"-\n", "bad"},
                    Reading{".\n", "bad"}, Reading{"+.\n", "bad"}, Reading{"-.e5\n", "bad"},
                    Reading{"nan\n", "bad"}, Reading{"inf\n", "bad"}, Reading{"-inf\n", "bad"},
                    Reading{"NaN\n", "bad"}, Reading{std::string("\0\0\n1\n", 5), "bad 1"}, Reading{"\x01\n2\n", "bad 2"},
                    Reading{"\xff\xfe\xc5\n2\n", "bad 2"}, Reading{"--5\n", "bad"}, Reading{"+-5\n", "bad"}));

INSTANTIATE_TEST_SUITE_P(
    decimal_comma, RealEntries,
    testing::Values(Reading{"34,5\n35\n", "comma 35"}, Reading{"34,5 7.2 6.4\n35\n", "comma 35"},
                    Reading{"-0,5\n", "comma"}, Reading{"1e2,5\n", "comma"}, Reading{",5\n", "bad"}));

INSTANTIATE_TEST_SUITE_P(
    range, RealEntries,
    testing::Values(Reading{"3.4028235e38\n", "3.4028235e+38"}, Reading{"3.4028236e38\n", "bad"},
                    Reading{"1e39\n", "bad"}, Reading{"-1e39\n", "bad"}, Reading{"1e-40\n", "1e-40"},
                    Reading{"1e-46\n", "0"}, Reading{"-1e-50\n", "-0"},
                    Reading{"1e99999999999999999999999\n", "bad"}, Reading{"1e-99999999999999999999999\n", "0"},
                    Reading{"-1e-99999999999999999999999\n", "-0"},
                    Reading{"0." + many_zeros + "1e1001\n", "1"}, Reading{"1" + many_zeros + "e-1000\n", "1"},
                    Reading{many_zeros + "7.5\n", "7.5"}, Reading{"1" + many_zeros + "\n", "bad"}));

// The largest float written out, and the halfway point to the next power of two, from
// which on a number rounds beyond single precision; below, halfway to the smallest
// subnormal float, from which on a number rounds up to it rather than to zero.
INSTANTIATE_TEST_SUITE_P(
    range_edges, RealEntries,
    testing::Values(Reading{"340282346638528859811704183484516925440\n", "3.4028235e+38"},
                    Reading{"340282356779733661637539395458142568447\n", "3.4028235e+38"},
                    Reading{"340282356779733661637539395458142568448\n", "bad"},
                    Reading{"-340282356779733661637539395458142568448\n", "bad"},
                    Reading{"3.4028235677973366e38\n", "3.4028235e+38"}, Reading{"3.4028235677973367e38\n", "bad"},
                    Reading{"7.1e-46\n", "1e-45"}, Reading{"-7.1e-46\n", "-1e-45"}, Reading{"7e-46\n", "0"}));

// 16777217 lies exactly halfway between two floats; any digit beyond it, however far
// away, decides the rounding.
INSTANTIATE_TEST_SUITE_P(
    rounding, RealEntries,
    testing::Values(Reading{"16777217\n", "16777216"}, Reading{"16777217." + many_zeros + "1\n", "16777218"},
                    Reading{"16777216.99999999\n", "16777216"}, Reading{"34.50000001\n", "34.5"},
                    Reading{"35.1\n", "35.1"}));

// Past the digits the reader keeps, only a digit other than zero moves a number off a tie,
// and a number of any length keeps no more digits than it has room for.
INSTANTIATE_TEST_SUITE_P(
    long_mantissa, RealEntries,
    testing::Values(Reading{"16777217." + many_zeros + "\n", "16777216"},
                    Reading{"16777217" + many_zeros + "e-1000\n", "16777216"},
                    Reading{"16777217" + many_zeros + "1e-1001\n", "16777218"},
                    Reading{"1." + std::string(130, '3') + "\n", "1.3333334"},
                    Reading{"0." + std::string(300, '9') + "\n", "1"}));

// The reader takes its input in pieces of 4096 bytes: entries that go on past the first
// piece, and one that straddles the seam, are read whole.
std::string repeated(const std::string& text, std::size_t times)
{
    std::string joined;
    for (std::size_t i = 0; i < times; ++i) joined += text;
    return joined;
}

INSTANTIATE_TEST_SUITE_P(
    long_input, RealEntries,
    testing::Values(Reading{repeated("7.25 ", 1000) + "\n", repeated("7.25 ", 999) + "7.25"},
                    Reading{std::string(4094, ' ') + "34.5\n", "34.5"}));

class IntegerEntries : public testing::TestWithParam<Reading> {};

TEST_P(IntegerEntries, read_as_sign_and_digits_within_32_bits)
{
    EXPECT_EQ(GetParam().entries, integers(GetParam().input)) << "input: \"" << GetParam().input << '"';
}

INSTANTIATE_TEST_SUITE_P(
    all, IntegerEntries,
    testing::Values(Reading{"42\n", "42"}, Reading{"+42\n", "42"}, Reading{"-5\n", "-5"}, Reading{"0042\n", "42"},
                    Reading{"41 43\n", "41 43"}, Reading{"42.0\n", "42 bad"}, Reading{"4e1\n", "4 bad"},
                    Reading{"2147483647\n", "2147483647"}, Reading{"2147483648\n", "bad"},
                    Reading{"-2147483648\n", "-2147483648"}, Reading{"-2147483649\n", "bad"},
                    Reading{"99999999999999999999999999\n", "bad"}, Reading{"42,0\n", "comma"},
                    Reading{"x42\n42\n", "bad 42"}, Reading{"-\n", "bad"}, Reading{"", ""}));

}  // namespace

namespace {

// A terminal reports Ctrl+D once and then waits for more: the reader must not ask again.
class TerminalWithCtrlD : public console::ByteSource {
public:
    int reads_after_the_end = 0;

    std::size_t read(char*, std::size_t) override
    {
        if (ended_) ++reads_after_the_end;
        ended_ = true;
        return 0;
    }

private:
    bool ended_ = false;
};

TEST(end_of_input, is_taken_once_and_kept)
{
    TerminalWithCtrlD terminal;
    console::EntryReader reader(terminal);
    EXPECT_EQ(EntryStatus::input_ended, reader.read_real().status);
    EXPECT_EQ(EntryStatus::input_ended, reader.read_integer().status);
    reader.discard_line();
    EXPECT_EQ(0, terminal.reads_after_the_end) << "the reader asked the terminal again after its end of input";
}

}  // namespace

namespace {

// The characters of each number read, as typed: what gave way to the next entry is not
// part of it, and a very long number is kept to its first 255 characters.
// Each entry's length and its last characters, where long entries differ.
std::string ends_of(const std::vector<std::string>& entries)
{
    std::string said;
    for (const std::string& entry : entries) {
        said += " [" + std::to_string(entry.size()) + " characters, ending \"" +
                entry.substr(entry.size() - std::min<std::size_t>(entry.size(), 6)) + "\"]";
    }
    return said;
}

TEST(last_entry, is_the_number_as_typed)
{
    const std::string long_number = "1." + std::string(400, '5');
    // Numbers one and two characters short of what is kept, so that the look-ahead given
    // back ("e", "e+") is the last character kept, or lies on both sides of it.
    const std::string one_short = long_number.substr(0, console::EntryReader::entry_capacity - 1);
    const std::string two_short = long_number.substr(0, console::EntryReader::entry_capacity - 2);
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases{
        {"  +031.50e0\n", {"+031.50e0"}},
        {"3e\n4E+\n5e+1x\n", {"3", "4", "5e+1"}},
        {"-.5 7.\n", {"-.5", "7."}},
        {long_number + " 2\n", {long_number.substr(0, console::EntryReader::entry_capacity), "2"}},
        {one_short + "e 2\n", {one_short}},
        {one_short + "e+ 2\n", {one_short}},
        {two_short + "e+ 2\n", {two_short}},
        {one_short + "e\n2\n", {one_short, "2"}},
    };
    for (const auto& [input, expected] : cases) {
        console::StringSource in(input);
        console::EntryReader reader(in);
        std::vector<std::string> seen;
        for (auto entry = reader.read_real(); entry.status != EntryStatus::input_ended; entry = reader.read_real()) {
            if (entry.status == EntryStatus::number) {
                seen.emplace_back(reader.last_entry());
            } else {
                reader.discard_line();
            }
        }
        EXPECT_EQ(expected, seen) << "input: " << input.substr(0, 40) << "...; expected" << ends_of(expected)
                                  << ", came" << ends_of(seen);
    }
}

}  // namespace
