// Reads arbitrary bytes as entries. The first entry is compared with what the C library
// makes of the same longest run (strtof, strtoll in the C locale); then every entry is
// read to the end of the input, which must come after at most one entry per byte.

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "console/entry_reader.h"

namespace {

using console::EntryStatus;

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

void require(bool condition)
{
    if (!condition) __builtin_trap();
}

struct Run {
    std::size_t start;
    std::size_t end;
    bool has_digits;
};

// The longest run of the number form from the first non-blank byte.
Run longest_run(const std::string& input, bool real)
{
    std::size_t i = 0;
    while (i < input.size() && is_blank(input[i])) ++i;
    const std::size_t start = i;
    if (i < input.size() && (input[i] == '+' || input[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < input.size() && is_digit(input[i])) ++i, ++digits;
    if (real && i < input.size() && input[i] == '.') {
        ++i;
        while (i < input.size() && is_digit(input[i])) ++i, ++digits;
    }
    if (real && digits > 0 && i < input.size() && (input[i] == 'e' || input[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < input.size() && (input[j] == '+' || input[j] == '-')) ++j;
        if (j < input.size() && is_digit(input[j])) {
            while (j < input.size() && is_digit(input[j])) ++j;
            i = j;
        }
    }
    return {start, i, digits > 0};
}

bool comma_then_digit(const std::string& input, std::size_t at)
{
    return at + 1 < input.size() && input[at] == ',' && is_digit(input[at + 1]);
}

void check_first_real(const std::string& input)
{
    console::StringSource in(input);
    console::EntryReader reader(in);
    const console::Entry<float> got = reader.read_real();
    const Run r = longest_run(input, true);
    if (r.start == input.size()) return require(got.status == EntryStatus::input_ended);
    if (!r.has_digits) return require(got.status == EntryStatus::not_a_number);
    if (comma_then_digit(input, r.end)) return require(got.status == EntryStatus::decimal_comma);
    const std::string text = input.substr(r.start, r.end - r.start);
    errno = 0;
    const float reference = std::strtof(text.c_str(), nullptr);
    if (errno == ERANGE && std::isinf(reference)) return require(got.status == EntryStatus::not_a_number);
    require(got.status == EntryStatus::number);
    require(std::bit_cast<std::uint32_t>(got.value) == std::bit_cast<std::uint32_t>(reference));
}

void check_first_integer(const std::string& input)
{
    console::StringSource in(input);
    console::EntryReader reader(in);
    const console::Entry<std::int32_t> got = reader.read_integer();
    const Run r = longest_run(input, false);
    if (r.start == input.size()) return require(got.status == EntryStatus::input_ended);
    if (!r.has_digits) return require(got.status == EntryStatus::not_a_number);
    if (comma_then_digit(input, r.end)) return require(got.status == EntryStatus::decimal_comma);
    const std::string text = input.substr(r.start, r.end - r.start);
    errno = 0;
    const long long reference = std::strtoll(text.c_str(), nullptr, 10);
    if (errno == ERANGE || reference < INT32_MIN || reference > INT32_MAX) {
        return require(got.status == EntryStatus::not_a_number);
    }
    require(got.status == EntryStatus::number && got.value == reference);
}

void read_everything(const std::string& input)
{
    console::StringSource in(input);
    console::EntryReader reader(in);
    std::size_t entries = 0;
    for (;;) {
        const console::Entry<float> got = reader.read_real();
        if (got.status == EntryStatus::input_ended) break;
        if (got.status == EntryStatus::number) {
            require(std::isfinite(got.value));
        } else {
            reader.discard_line();
        }
        require(++entries <= input.size());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    check_first_real(input);
    check_first_integer(input);
    read_everything(input);
    return 0;
}
