#include "console/dialogue.h"

#include <array>
#include <charconv>

namespace console {

dialogue::dialogue(std::istream& in, std::ostream& out, output_encoding encoding, key_wait wait)
    : out_(out), reader_(in), encoding_(encoding), wait_(wait)
{
}

void dialogue::show(text key) { write_encoded(out_, text_of(key), encoding_); }

void dialogue::show_number(float value)
{
    std::array<char, 32> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value,
                                      std::chars_format::general, 6);
    out_.write(digits.data(), result.ptr - digits.data());
}

float dialogue::ask(text label, text after)
{
    for (;;) {
        show(label);
        out_.flush();
        const entry<float> answer = reader_.read_real();
        switch (answer.status) {
        case entry_status::number: show(after); return answer.value;
        case entry_status::not_a_number: refuse(after, text::not_a_number); break;
        case entry_status::decimal_comma: refuse(after, text::decimal_comma); break;
        case entry_status::input_ended: end_of_input();
        }
    }
}

std::int32_t dialogue::ask_integer(text label, text after)
{
    for (;;) {
        show(label);
        out_.flush();
        const entry<std::int32_t> answer = reader_.read_integer();
        switch (answer.status) {
        case entry_status::number: show(after); return answer.value;
        case entry_status::not_a_number:
        case entry_status::decimal_comma: refuse(after, text::not_an_integer); break;
        case entry_status::input_ended: end_of_input();
        }
    }
}

void dialogue::wait_for_key()
{
    out_.flush();
    wait_();
}

void dialogue::refuse(text after, text complaint)
{
    reader_.discard_line();
    show(after);
    show(complaint);
}

void dialogue::end_of_input()
{
    show(text::input_ended);
    out_.flush();
    throw input_ended{};
}

}  // namespace console
