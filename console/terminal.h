#pragma once

#include <string>
#include <vector>

#include "console/bytes.h"
#include "console/encoding.h"
#include "console/events.h"

namespace console {

// The platform's side of the console, one implementation per platform.

// Takes the character conventions the user's terminal expects (never the numeric ones)
// and says which encoding to write the texts in.
OutputEncoding prepare_terminal();

// Where the student's entries come from: standard input, or the page's entry field.
ByteSource& terminal_input();

// Where the program's output goes: standard output, or a writer that shows it correctly
// on a console that would garble it otherwise.
ByteSink& terminal_output();

// Where a refused command line is explained: standard error (the page's console).
ByteSink& terminal_errors();

// The program's options: the command line's, or the page's in the browser edition.
std::vector<std::string> program_options(int argc, char** argv);

// Who follows the run beyond its transcript: the page in the browser edition, nobody in
// the console editions.
Events& terminal_events();

// Waits for one key on the keyboard, without echo and without Enter. Keys typed ahead and
// input waiting on standard input do not count. Returns at once when there is no keyboard.
void wait_for_terminal_key();

}  // namespace console
