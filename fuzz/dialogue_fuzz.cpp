// Whole runs over arbitrary input, in memory. Every run must end (at the latest when the
// input does) with status 0 or 1, and write no more than the fixed texts plus, for each
// byte of input, what one refused attempt can write.

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>

#include "console/dialogue.h"
#include "session.h"

namespace {

using console::text;
using console::text_of;

void no_key() {}

std::size_t length(text key) { return text_of(key).size(); }

std::size_t all_texts_once()
{
    std::size_t total = 0;
    for (std::size_t i = 0; i < console::text_count; ++i) total += length(static_cast<text>(i));
    return total + 16;  // and the voltage, once per refusal of Theta_d (counted per byte below)
}

// The most one attempt writes: the longest label, two line ends and the longest reason.
std::size_t most_per_attempt()
{
    std::size_t label = 0;
    for (const text key : {text::label_Lambda_alfa, text::label_Lambda_beta, text::label_Lambda_min}) {
        label = std::max(label, length(key));
    }
    const std::size_t reason = std::max({
        length(text::negative_d) + length(text::calc_in_rad) + length(text::switch_rad_to_deg),
        length(text::Theta_d_implausible) + 16 + length(text::kV_unit) + length(text::enter_again),
        length(text::looks_like_beta) + length(text::alfa_angle_larger) + length(text::enter_again),
        length(text::wrong_4_places), length(text::wrong_1_eV), length(text::Z_hint),
        length(text::not_a_number), length(text::decimal_comma), length(text::not_an_integer),
    });
    return label + length(text::nl2) + reason;
}

const std::size_t fixed_output = all_texts_once();
const std::size_t per_byte = most_per_attempt();

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream out;
    const auto encoding = static_cast<console::output_encoding>(size % 3);
    console::dialogue dialogue(in, out, encoding, no_key);
    const int status = run_session(dialogue);
    if (status != 0 && status != 1) __builtin_trap();
    if (out.str().size() > fixed_output + per_byte * size) __builtin_trap();
    return 0;
}
