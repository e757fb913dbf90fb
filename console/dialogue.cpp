#include "console/dialogue.h"

#include <array>
#include <cstdio>

namespace console {

Dialogue::Dialogue(std::istream& in, std::ostream& out, OutputEncoding encoding, KeyWait wait)
    : out_(out), reader_(in), encoding_(encoding), wait_(wait)
{
}

void Dialogue::show(Text key) { write_encoded(out_, text_of(key), encoding_); }

void Dialogue::show_number(float value)
{
    // What a stream writes by default is what the C library's %g writes; the numeric locale
    // is never changed, so the decimal separator stays a point.
    std::array<char, 32> digits{};
    const int length = std::snprintf(digits.data(), digits.size(), "%.6g", static_cast<double>(value));
    out_.write(digits.data(), length);
}

float Dialogue::ask(Text label, Text after)
{
    for (;;) {
        show(label);
        out_.flush();
        const Entry<float> answer = reader_.read_real();
        switch (answer.status) {
        case EntryStatus::number: show(after); return answer.value;
        case EntryStatus::not_a_number: refuse(after, Text::not_a_number); break;
        case EntryStatus::decimal_comma: refuse(after, Text::decimal_comma); break;
        case EntryStatus::input_ended: end_of_input();
        }
    }
}

std::int32_t Dialogue::ask_integer(Text label, Text after)
{
    for (;;) {
        show(label);
        out_.flush();
        const Entry<std::int32_t> answer = reader_.read_integer();
        switch (answer.status) {
        case EntryStatus::number: show(after); return answer.value;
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

void Dialogue::refuse(Text after, Text complaint)
{
    reader_.discard_line();
    show(after);
    show(complaint);
}

void Dialogue::end_of_input()
{
    show(Text::input_ended);
    out_.flush();
    throw InputEnded{};
}

}  // namespace console
