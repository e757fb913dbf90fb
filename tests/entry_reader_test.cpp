#include "console/entry_reader.h"

#include <array>
#include <charconv>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

using console::entry_status;

// Reads entries until the input ends, dropping the rest of the line after an entry that
// cannot be read, as the dialogue does. Numbers are written in their shortest exact form.
template <typename Read>
std::string read_all(const std::string& input, Read read)
{
    std::istringstream in(input);
    console::entry_reader reader(in);
    std::string seen;
    for (;;) {
        const auto entry = read(reader);
        if (entry.status == entry_status::input_ended) return seen;
        if (!seen.empty()) seen += ' ';
        if (entry.status == entry_status::number) {
            std::array<char, 64> digits{};
            seen.append(digits.data(), std::to_chars(digits.data(), digits.data() + digits.size(), entry.value).ptr);
        } else {
            seen += entry.status == entry_status::decimal_comma ? "comma" : "bad";
            reader.discard_line();
        }
    }
}

std::string reals(const std::string& input)
{
    return read_all(input, [](console::entry_reader& reader) { return reader.read_real(); });
}

std::string integers(const std::string& input)
{
    return read_all(input, [](console::entry_reader& reader) { return reader.read_integer(); });
}

struct reading {
    std::string input;
    std::string entries;
};

void PrintTo(const reading& r, std::ostream* os) { *os << '"' << r.input.substr(0, 60) << '"'; }

class real_entries : public testing::TestWithParam<reading> {};

TEST_P(real_entries, read_as_the_longest_number_with_the_rest_left_for_the_next)
{
    EXPECT_EQ(GetParam().entries, reals(GetParam().input)) << "input: \"" << GetParam().input.substr(0, 60) << '"';
}

const std::string many_zeros(1000, '0');

INSTANTIATE_TEST_SUITE_P(
    forms, real_entries,
    testing::Values(reading{"34.5\n", "34.5"}, reading{"+35\n", "35"}, reading{".5\n", "0.5"},
                    reading{"5.\n", "5"}, reading{"3.5e0\n", "3.5"}, reading{"-7.25E+2\n", "-725"},
                    reading{"1e-3\n", "0.001"}, reading{"-0\n", "-0"}, reading{"35", "35"},
                    reading{"\n\n  \t\r\n35\n", "35"}, reading{"7.2 6.4\n", "7.2 6.4"},
                    reading{"7.2\t6.4 7.5\n6\n", "7.2 6.4 7.5 6"}, reading{"", ""}, reading{"\n \n", ""}));

INSTANTIATE_TEST_SUITE_P(
    leftovers, real_entries,
    testing::Values(reading{"3e\n", "3 bad"}, reading{"3e+\n", "3 bad"}, reading{"3E-x 4\n5\n", "3 bad 5"},
                    reading{"1.5.3\n", "1.5 0.3"}, reading{"35kV\n7\n", "35 bad 7"},
                    reading{"34, 7\n8\n", "34 bad 8"}, reading{"34,\n", "34 bad"}));

INSTANTIATE_TEST_SUITE_P(
    unreadable, real_entries,
    testing::Values(reading{"abc def ghi\n42\n", "bad 42"}, reading{"+\n", "bad"}, reading{"-\n", "bad"},
                    reading{".\n", "bad"}, reading{"+.\n", "bad"}, reading{"-.e5\n", "bad"},
                    reading{"nan\n", "bad"}, reading{"inf\n", "bad"}, reading{"-inf\n", "bad"},
                    reading{"NaN\n", "bad"}, reading{std::string("\0\0\n1\n", 5), "bad 1"},
                    reading{"\xff\xfe\xc5\n2\n", "bad 2"}, reading{"--5\n", "bad"}, reading{"+-5\n", "bad"}));

INSTANTIATE_TEST_SUITE_P(
    decimal_comma, real_entries,
    testing::Values(reading{"34,5\n35\n", "comma 35"}, reading{"34,5 7.2 6.4\n35\n", "comma 35"},
                    reading{"-0,5\n", "comma"}, reading{"1e2,5\n", "comma"}, reading{",5\n", "bad"}));

INSTANTIATE_TEST_SUITE_P(
    range, real_entries,
    testing::Values(reading{"3.4028235e38\n", "3.4028235e+38"}, reading{"3.4028236e38\n", "bad"},
                    reading{"1e39\n", "bad"}, reading{"-1e39\n", "bad"}, reading{"1e-40\n", "1e-40"},
                    reading{"1e-46\n", "0"}, reading{"-1e-50\n", "-0"},
                    reading{"1e99999999999999999999999\n", "bad"}, reading{"1e-99999999999999999999999\n", "0"},
                    reading{"0." + many_zeros + "1e1001\n", "1"}, reading{"1" + many_zeros + "e-1000\n", "1"},
                    reading{many_zeros + "7.5\n", "7.5"}, reading{"1" + many_zeros + "\n", "bad"}));

// 16777217 lies exactly halfway between two floats; any digit beyond it, however far
// away, decides the rounding.
INSTANTIATE_TEST_SUITE_P(
    rounding, real_entries,
    testing::Values(reading{"16777217\n", "16777216"}, reading{"16777217." + many_zeros + "1\n", "16777218"},
                    reading{"16777216.99999999\n", "16777216"}, reading{"34.50000001\n", "34.5"},
                    reading{"35.1\n", "35.1"}));

class integer_entries : public testing::TestWithParam<reading> {};

TEST_P(integer_entries, read_as_sign_and_digits_within_32_bits)
{
    EXPECT_EQ(GetParam().entries, integers(GetParam().input)) << "input: \"" << GetParam().input << '"';
}

INSTANTIATE_TEST_SUITE_P(
    all, integer_entries,
    testing::Values(reading{"42\n", "42"}, reading{"+42\n", "42"}, reading{"-5\n", "-5"}, reading{"0042\n", "42"},
                    reading{"41 43\n", "41 43"}, reading{"42.0\n", "42 bad"}, reading{"4e1\n", "4 bad"},
                    reading{"2147483647\n", "2147483647"}, reading{"2147483648\n", "bad"},
                    reading{"-2147483648\n", "-2147483648"}, reading{"-2147483649\n", "bad"},
                    reading{"99999999999999999999999999\n", "bad"}, reading{"42,0\n", "comma"},
                    reading{"x42\n42\n", "bad 42"}, reading{"-\n", "bad"}, reading{"", ""}));

}  // namespace

namespace {

// A terminal reports Ctrl+D once and then waits for more: the reader must not ask again.
class terminal_with_ctrl_d : public std::streambuf {
public:
    int reads_after_the_end = 0;

protected:
    int_type underflow() override
    {
        if (ended_) ++reads_after_the_end;
        ended_ = true;
        return traits_type::eof();
    }

private:
    bool ended_ = false;
};

TEST(end_of_input, is_taken_once_and_kept)
{
    terminal_with_ctrl_d terminal;
    std::istream in(&terminal);
    console::entry_reader reader(in);
    EXPECT_EQ(entry_status::input_ended, reader.read_real().status);
    EXPECT_EQ(entry_status::input_ended, reader.read_integer().status);
    reader.discard_line();
    EXPECT_EQ(0, terminal.reads_after_the_end) << "the reader asked the terminal again after its end of input";
}

}  // namespace
