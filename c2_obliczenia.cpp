#include <iostream>

#include "console/dialogue.h"
#include "console/terminal.h"
#include "session.h"

int main()
{
    const console::output_encoding encoding = console::prepare_terminal();
    // The program's streams are not shared with C stdio, so they may keep their own buffers.
    std::ios::sync_with_stdio(false);
    console::dialogue dialogue(std::cin, std::cout, encoding, console::wait_for_terminal_key);
    const int status = run_session(dialogue);
    std::cout.flush();
    console::restore_terminal();
    return status;
}
