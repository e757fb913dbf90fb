// Whole runs over arbitrary input, in memory, in either language and with someone
// following the events. Every run must end (at the latest when the input does) with status
// 0 or 1, and write no more than the fixed texts plus, for each byte of input, what one
// refused attempt can write; every judged entry is a piece of the input, as typed, or the
// number that an entry too long to hold gave.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "console/dialogue.h"
#include "session.h"

namespace {

using console::Text;
using console::text_of;

void no_key() {}

// The longer of a text's wordings.
std::size_t length(Text key)
{
    return std::max(text_of(key, console::Language::pl).size(), text_of(key, console::Language::en).size());
}

// Whether `text` is one number in the C library's form and nothing else.
bool is_a_number(std::string_view text)
{
    const std::string copy(text);
    char* end = nullptr;
    static_cast<void>(std::strtod(copy.c_str(), &end));
    return !copy.empty() && end == copy.c_str() + copy.size();
}

// Checks what the events say against the input.
class CheckedEvents final : public console::Events {
public:
    explicit CheckedEvents(std::string_view input) : input_(input) {}

    void began(const decltype(console::quantity_names)&) override {}
    void asked(console::Quantity quantity, std::string_view label) override
    {
        if (!label.starts_with(console::quantity_name(quantity))) __builtin_trap();
        asked_ = quantity;
    }
    void refused(console::Quantity quantity, std::string_view complaint) override
    {
        if (quantity != asked_ || complaint.empty()) __builtin_trap();
    }
    void judged(console::Quantity quantity, std::string_view entry, console::Verdict verdict,
                std::string_view expected) override
    {
        if (quantity != asked_ || entry.empty() || entry.size() > console::EntryReader::entry_capacity) __builtin_trap();
        // As typed; or, where it was longer than the reader holds, the number it gave.
        if (input_.find(entry) == std::string_view::npos && !is_a_number(entry)) __builtin_trap();
        if ((verdict == console::Verdict::accepted) != expected.empty()) __builtin_trap();
    }
    void diagnosed(console::Quantity quantity, console::Diagnosis) override
    {
        if (quantity != asked_) __builtin_trap();
    }
    void completed() override {}

private:
    std::string_view input_;
    console::Quantity asked_ = console::Quantity::U;
};

std::size_t all_texts_once()
{
    std::size_t total = 0;
    for (std::size_t i = 0; i < console::text_count; ++i) total += length(static_cast<Text>(i));
    return total + 16;  // and the voltage, once per refusal of Theta_d (counted per byte below)
}

// The most one attempt writes: the longest label, two line ends and the longest reason.
std::size_t most_per_attempt()
{
    std::size_t label = 0;
    for (const Text key : {Text::label_Lambda_alfa, Text::label_Lambda_beta, Text::label_Lambda_min}) {
        label = std::max(label, length(key));
    }
    const std::size_t reason = std::max({
        length(Text::negative_d) + length(Text::calc_in_rad) + length(Text::switch_rad_to_deg),
        length(Text::Theta_d_implausible) + 16 + length(Text::kV_unit) + length(Text::enter_again),
        length(Text::looks_like_beta) + length(Text::alfa_angle_larger) + length(Text::enter_again),
        length(Text::wrong_4_places), length(Text::wrong_1_eV), length(Text::Z_hint),
        length(Text::not_a_number), length(Text::decimal_comma), length(Text::not_an_integer),
    });
    return label + length(Text::nl2) + reason;
}

const std::size_t fixed_output = all_texts_once();
const std::size_t per_byte = most_per_attempt();

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    console::StringSource in(input);
    console::StringSink out;
    const auto encoding = static_cast<console::OutputEncoding>(size % 3);
    const auto language = static_cast<console::Language>(size % console::language_count);
    CheckedEvents events(input);
    console::Dialogue dialogue(in, out, encoding, no_key, language, events);
    const int status = run_session(dialogue);
    if (status != 0 && status != 1) __builtin_trap();
    if (out.text().size() > fixed_output + per_byte * size) __builtin_trap();
    return 0;
}
