#include <iostream>

#include "console/dialogue.h"
#include "console/terminal.h"
#include "session.h"

int main()
{
    const console::OutputEncoding encoding = console::prepare_terminal();
    std::ostream& out = console::terminal_output();
    console::Dialogue dialogue(console::terminal_input(), out, encoding, console::wait_for_terminal_key);
    const int status = run_session(dialogue);
    out.flush();
    return status;
}
