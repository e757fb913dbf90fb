#pragma once

#include <cstdint>
#include <istream>
#include <ostream>

#include "console/encoding.h"
#include "console/entry_reader.h"
#include "console/texts.h"

namespace console {

// Thrown once the end-of-input message has been written: the run cannot go on.
struct input_ended {};

// All contact with the student: catalogue texts out, numeric entries in, the closing key.
class dialogue {
public:
    using key_wait = void (*)();

    dialogue(std::istream& in, std::ostream& out, output_encoding encoding, key_wait wait);

    void show(text key);
    // General notation, at most 6 significant digits, a point (never a comma) before the fraction.
    void show_number(float value);
    // Writes the label, reads a real entry and writes `after`. An entry that cannot be read
    // is complained about and the label written again, until a number comes.
    // Throws input_ended when the input ends.
    float ask(text label, text after);
    std::int32_t ask_integer(text label, text after);
    void wait_for_key();

private:
    [[noreturn]] void end_of_input();
    void refuse(text after, text complaint);

    std::ostream& out_;
    entry_reader reader_;
    output_encoding encoding_;
    key_wait wait_;
};

}  // namespace console
