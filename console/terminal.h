#pragma once

#include <istream>
#include <ostream>

#include "console/encoding.h"

namespace console {

// The platform's side of the console, one implementation per platform.

// Takes the character conventions the user's terminal expects (never the numeric ones)
// and says which encoding to write the texts in.
OutputEncoding prepare_terminal();

// Where the student's entries come from: standard input, or the page's entry field.
std::istream& terminal_input();

// Where the program's output goes: standard output, or a stream that shows it correctly
// on a console that would garble it otherwise.
std::ostream& terminal_output();

// Waits for one key on the keyboard, without echo and without Enter. Keys typed ahead and
// input waiting on standard input do not count. Returns at once when there is no keyboard.
void wait_for_terminal_key();

}  // namespace console
