#include "console/entry_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace console {

namespace {

constexpr int end_of_input = -1;

bool is_digit(int c) { return c >= '0' && c <= '9'; }

bool is_blank(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Keeps counters far from overflow whatever the input: beyond this, a number is out of range anyway.
constexpr std::int64_t counter_limit = 1'000'000'000'000'000;

// A decimal number as value = digits * 10^exponent, with only as many significant digits
// as rounding to single precision can need; what is dropped leaves a sticky trace, so
// the result is the nearest float however long the typed number is.
class DecimalNumber {
public:
    void add_digit(char digit, bool after_point)
    {
        if (count_ == 0 && digit == '0') {
            if (after_point) --exponent_;
            return;
        }
        if (count_ < max_digits) {
            digits_[count_++] = digit;
            if (after_point) --exponent_;
        } else {
            dropped_nonzero_ = dropped_nonzero_ || digit != '0';
            if (!after_point) exponent_ = std::min(exponent_ + 1, counter_limit);
        }
    }

    void scale(std::int64_t power_of_ten) { exponent_ += power_of_ten; }

    // Sets the nearest float; false when the value is beyond single precision.
    bool to_float(bool negative, float& result)
    {
        if (count_ == 0) {
            result = negative ? -0.0f : 0.0f;
            return true;
        }
        if (dropped_nonzero_) {
            digits_[count_++] = '1';
            --exponent_;
        }
        // The value lies in [10^(order-1), 10^order).
        const std::int64_t order = exponent_ + static_cast<std::int64_t>(count_);
        if (order > 39) return false;
        if (order < -50) {
            result = negative ? -0.0f : 0.0f;
            return true;
        }
        std::array<char, max_digits + 32> text{};
        char* end = std::copy_n(digits_.data(), count_, text.data());
        *end++ = 'e';
        *std::to_chars(end, text.data() + text.size() - 1, exponent_).ptr = '\0';
        // The C library rounds to nearest; the numeric locale is never changed, and the
        // text holds only digits and an exponent anyway.
        const float magnitude = std::strtof(text.data(), nullptr);
        // Out of range upwards (infinity) is beyond single precision; downwards, strtof has
        // already given the nearest subnormal or zero.
        if (std::isinf(magnitude)) return false;
        result = negative ? -magnitude : magnitude;
        return true;
    }

private:
    // Correct rounding to float never needs more than about 112 significant digits.
    static constexpr std::size_t max_digits = 120;
    std::array<char, max_digits + 1> digits_{};
    std::size_t count_ = 0;
    std::int64_t exponent_ = 0;
    bool dropped_nonzero_ = false;
};

}  // namespace

EntryReader::EntryReader(ByteSource& in) : source_(in) {}

int EntryReader::peek()
{
    if (pending_count_ > 0) return static_cast<unsigned char>(pending_[pending_count_ - 1]);
    if (ended_) return end_of_input;
    if (buffer_next_ == buffer_end_) {
        buffer_next_ = 0;
        buffer_end_ = source_.read(buffer_.data(), buffer_.size());
        ended_ = buffer_end_ == 0;
        if (ended_) return end_of_input;
    }
    return static_cast<unsigned char>(buffer_[buffer_next_]);
}

int EntryReader::get()
{
    const int c = peek();
    if (pending_count_ > 0) {
        --pending_count_;
    } else if (c != end_of_input) {
        ++buffer_next_;
    }
    if (c != end_of_input) {
        if (entry_length_ < entry_capacity) entry_.push_back(static_cast<char>(c));
        ++entry_length_;
    }
    return c;
}

void EntryReader::put_back(char c)
{
    pending_[pending_count_++] = c;
    if (entry_length_ <= entry_capacity) entry_.pop_back();
    --entry_length_;
}

void EntryReader::start_entry()
{
    entry_.clear();
    entry_length_ = 0;
}

bool EntryReader::skip_blanks()
{
    while (is_blank(peek())) get();
    return peek() != end_of_input;
}

void EntryReader::discard_line()
{
    for (int c = get(); c != end_of_input && c != '\n'; c = get()) {
    }
}

// A comma right after a number with a digit after it is a decimal comma: the number is
// refused whole rather than read as its integer part. A comma without a digit stays.
bool EntryReader::comma_then_digit()
{
    if (peek() != ',') return false;
    get();
    if (is_digit(peek())) return true;
    put_back(',');
    return false;
}

Entry<float> EntryReader::read_real()
{
    if (!skip_blanks()) return {EntryStatus::input_ended, 0.0f};
    start_entry();

    bool negative = false;
    if (peek() == '+' || peek() == '-') negative = get() == '-';

    DecimalNumber number;
    bool any_digit = false;
    bool after_point = false;
    for (;;) {
        const int c = peek();
        if (is_digit(c)) {
            number.add_digit(static_cast<char>(get()), after_point);
            any_digit = true;
        } else if (c == '.' && !after_point) {
            get();
            after_point = true;
        } else {
            break;
        }
    }
    if (!any_digit) return {EntryStatus::not_a_number, 0.0f};

    if (peek() == 'e' || peek() == 'E') {
        const char e = static_cast<char>(get());
        const int sign = peek();
        const bool signed_exponent = sign == '+' || sign == '-';
        if (signed_exponent) get();
        if (is_digit(peek())) {
            std::int64_t power = 0;
            while (is_digit(peek())) power = std::min(power * 10 + (get() - '0'), counter_limit);
            number.scale(sign == '-' ? -power : power);
        } else {
            // Not an exponent after all: "3e" is 3 followed by "e".
            if (signed_exponent) put_back(static_cast<char>(sign));
            put_back(e);
        }
    }
    if (comma_then_digit()) return {EntryStatus::decimal_comma, 0.0f};

    float value = 0.0f;
    if (!number.to_float(negative, value)) return {EntryStatus::not_a_number, 0.0f};
    return {EntryStatus::number, value};
}

Entry<std::int32_t> EntryReader::read_integer()
{
    if (!skip_blanks()) return {EntryStatus::input_ended, 0};
    start_entry();

    bool negative = false;
    if (peek() == '+' || peek() == '-') negative = get() == '-';

    std::int64_t magnitude = 0;
    bool any_digit = false;
    while (is_digit(peek())) {
        magnitude = std::min(magnitude * 10 + (get() - '0'), counter_limit);
        any_digit = true;
    }
    if (!any_digit) return {EntryStatus::not_a_number, 0};
    if (comma_then_digit()) return {EntryStatus::decimal_comma, 0};

    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
        return {EntryStatus::not_a_number, 0};
    }
    return {EntryStatus::number, static_cast<std::int32_t>(value)};
}

}  // namespace console
