#pragma once

#include "console/encoding.h"

namespace console {

// The platform's side of the console, one implementation per platform.

// Takes the character conventions the user's terminal expects (never the numeric ones),
// prepares the terminal for the program's output and says which encoding to write in.
output_encoding prepare_terminal();

// Puts back whatever prepare_terminal changed.
void restore_terminal();

// Waits for one key on the keyboard, without echo and without Enter. Keys typed ahead and
// input waiting on standard input do not count. Returns at once when there is no keyboard.
void wait_for_terminal_key();

}  // namespace console
