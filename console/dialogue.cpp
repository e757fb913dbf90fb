#include "console/dialogue.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <type_traits>

namespace console {

namespace {

// A value in as few significant digits as give back the same single-precision number.
std::string_view shortest(float value, std::array<char, 32>& digits)
{
    int length = 0;
    for (int precision = 6; precision <= 9; ++precision) {
        length = std::snprintf(digits.data(), digits.size(), "%.*g", precision, static_cast<double>(value));
        const float back = std::strtof(digits.data(), nullptr);
        if (!(back < value || back > value)) break;
    }
    return {digits.data(), static_cast<std::size_t>(length)};
}

}  // namespace

Dialogue::Dialogue(ByteSource& in, ByteSink& out, OutputEncoding encoding, KeyWait wait, Language language,
                   Events& events)
    : out_(out), reader_(in), encoding_(encoding), wait_(wait), language_(language), events_(events)
{
}

void Dialogue::began() { events_.began(quantity_names); }

void Dialogue::show(Text key)
{
    const std::string_view text = text_of(key, language_);
    write_encoded(out_, text, encoding_);
    if (gathering_complaint_) complaint_ += text;
}

void Dialogue::show_number(float value)
{
    // The C library's %g; the numeric locale is never changed, so the decimal separator
    // stays a point.
    std::array<char, 32> digits{};
    const int length = std::snprintf(digits.data(), digits.size(), "%.6g", static_cast<double>(value));
    const std::string_view number(digits.data(), static_cast<std::size_t>(length));
    out_.write(number);
    if (gathering_complaint_) complaint_ += number;
}

void Dialogue::asking(Quantity quantity, Text label)
{
    if (gathering_complaint_ && quantity == quantity_) events_.refused(quantity, complaint_);
    gathering_complaint_ = false;
    complaint_.clear();
    quantity_ = quantity;
    show(label);
    out_.flush();
    if (!events_.listening()) return;
    const std::string_view text = text_of(label, language_);
    events_.asked(quantity, text.substr(0, text.rfind(" = ")));
}

// What the exercise writes next, until it asks again, is what it says of this entry.
void Dialogue::answered(Text after)
{
    show(after);
    gathering_complaint_ = events_.listening();
}

float Dialogue::ask(Quantity quantity, Text label, Text after)
{
    for (;;) {
        asking(quantity, label);
        const Entry<float> answer = reader_.read_real();
        switch (answer.status) {
        case EntryStatus::number: read_as(answer.value); answered(after); return answer.value;
        case EntryStatus::not_a_number: refuse(after, Text::not_a_number); break;
        case EntryStatus::decimal_comma: refuse(after, Text::decimal_comma); break;
        case EntryStatus::input_ended: end_of_input();
        }
    }
}

std::int32_t Dialogue::ask_integer(Quantity quantity, Text label, Text after)
{
    for (;;) {
        asking(quantity, label);
        const Entry<std::int32_t> answer = reader_.read_integer();
        switch (answer.status) {
        case EntryStatus::number: read_as(answer.value); answered(after); return answer.value;
        case EntryStatus::not_a_number:
        case EntryStatus::decimal_comma: refuse(after, Text::not_an_integer); break;
        case EntryStatus::input_ended: end_of_input();
        }
    }
}

void Dialogue::wait_for_key()
{
    out_.flush();
    wait_();
}

// An entry is reported as typed. One longer than the reader holds (300 zeros before 31) is
// reported as the number it gave, so that whoever records or types it again has the value
// that was judged, never the first characters of another one.
template <typename Value>
void Dialogue::read_as(Value value)
{
    if (!events_.listening()) return;
    if (reader_.last_entry_whole()) {
        entry_ = reader_.last_entry();
        return;
    }
    std::array<char, 32> digits{};
    if constexpr (std::is_same_v<Value, float>) {
        entry_ = shortest(value, digits);
    } else {
        const int length = std::snprintf(digits.data(), digits.size(), "%d", static_cast<int>(value));
        entry_.assign(digits.data(), static_cast<std::size_t>(length));
    }
}

void Dialogue::report(Verdict verdict, std::string_view expected)
{
    // Accepted: what follows opens the next question, it is no complaint.
    if (verdict != Verdict::wrong) gathering_complaint_ = false;
    events_.judged(quantity_, entry_, verdict, expected);
}

void Dialogue::accepted()
{
    if (events_.listening()) report(Verdict::accepted, {});
}

// Formatting the expected value touches more of the C library than the program otherwise
// does: only when someone listens.
void Dialogue::judged(bool right, float expected)
{
    if (!events_.listening()) return;
    std::array<char, 32> digits{};
    report(right ? Verdict::correct : Verdict::wrong, shortest(expected, digits));
}

void Dialogue::judged(bool right, std::int32_t expected)
{
    if (!events_.listening()) return;
    std::array<char, 16> digits{};
    const int length = std::snprintf(digits.data(), digits.size(), "%d", static_cast<int>(expected));
    report(right ? Verdict::correct : Verdict::wrong, {digits.data(), static_cast<std::size_t>(length)});
}

void Dialogue::diagnosed(Diagnosis diagnosis)
{
    if (events_.listening()) events_.diagnosed(quantity_, diagnosis);
}

void Dialogue::completed()
{
    if (!events_.listening()) return;
    out_.flush();
    events_.completed();
}

void Dialogue::refuse(Text after, Text complaint)
{
    reader_.discard_line();
    answered(after);
    show(complaint);
}

void Dialogue::end_of_input()
{
    gathering_complaint_ = false;
    show(Text::input_ended);
    out_.flush();
    throw InputEnded{};
}

}  // namespace console
