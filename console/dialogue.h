#pragma once

#include <cstdint>
#include <istream>
#include <ostream>

#include "console/encoding.h"
#include "console/entry_reader.h"
#include "console/texts.h"

namespace console {

// Thrown once the end-of-input message has been written: the run cannot go on.
struct InputEnded {};

// All contact with the student: catalogue texts out, numeric entries in, the closing key.
class Dialogue {
public:
    using KeyWait = void (*)();

    Dialogue(std::istream& in, std::ostream& out, OutputEncoding encoding, KeyWait wait);

    void show(Text key);
    // General notation, at most 6 significant digits, a point (never a comma) before the fraction.
    void show_number(float value);
    // Writes the label, reads a real entry and writes `after`. An entry that cannot be read
    // is complained about and the label written again, until a number comes.
    // Throws InputEnded when the input ends.
    float ask(Text label, Text after);
    std::int32_t ask_integer(Text label, Text after);
    void wait_for_key();

private:
    [[noreturn]] void end_of_input();
    void refuse(Text after, Text complaint);

    std::ostream& out_;
    EntryReader reader_;
    OutputEncoding encoding_;
    KeyWait wait_;
};

}  // namespace console
