#pragma once

#include <cstdint>
#include <string>

#include "console/bytes.h"
#include "console/encoding.h"
#include "console/entry_reader.h"
#include "console/events.h"
#include "console/quantity.h"
#include "console/texts.h"

namespace console {

// Thrown once the end-of-input message has been written: the run cannot go on.
struct InputEnded {};

// All contact with the student: catalogue texts out, numeric entries in, the closing key.
class Dialogue {
public:
    using KeyWait = void (*)();

    Dialogue(ByteSource& in, ByteSink& out, OutputEncoding encoding, KeyWait wait,
             Language language = Language::pl, Events& events = no_events());

    // The run begins: whoever follows it learns the quantities it asks for.
    void began();
    void show(Text key);
    // General notation, at most 6 significant digits, a point (never a comma) before the fraction.
    void show_number(float value);
    // Writes the label, reads a real entry and writes `after`. An entry that cannot be read
    // is complained about and the label written again, until a number comes.
    // Throws InputEnded when the input ends. `quantity` is what the label asks for.
    float ask(Quantity quantity, Text label, Text after);
    std::int32_t ask_integer(Quantity quantity, Text label, Text after);
    void wait_for_key();

    // What became of the entry the last ask returned, for whoever follows the run.
    void accepted();
    void judged(bool right, float expected);
    void judged(bool right, std::int32_t expected);
    // The wrong result just judged came from a calculator in this mode.
    void diagnosed(Diagnosis diagnosis);
    // The exercise is complete.
    void completed();

private:
    [[noreturn]] void end_of_input();
    void refuse(Text after, Text complaint);
    void asking(Quantity quantity, Text label);
    void answered(Text after);
    void report(Verdict verdict, std::string_view expected);
    template <typename Value>
    void read_as(Value value);

    ByteSink& out_;
    EntryReader reader_;
    OutputEncoding encoding_;
    KeyWait wait_;
    Language language_;
    Events& events_;
    Quantity quantity_ = Quantity::U;  // the question being asked
    // While someone listens: what has been written about the last entry, until the
    // question is asked again (a refusal) or another one is.
    bool gathering_complaint_ = false;
    std::string complaint_;
    // The entry as reported: as typed, or, where it was too long to hold, the number it gave.
    std::string entry_;
};

}  // namespace console
