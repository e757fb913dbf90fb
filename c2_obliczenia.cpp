/*
 * Prepares the terminal, reads the options and acts on them: help or version text is written in
 * the terminal's encoding, a refused command line is explained on the error stream with status 2,
 * and otherwise a session runs through a Dialogue over the terminal's input, output, key wait and
 * events.
 */
#include "console/dialogue.h"
#include "console/terminal.h"
#include "options.h"
#include "session.h"

int main(int argc, char** argv)
{
    const console::OutputEncoding encoding = console::prepare_terminal();
    console::ByteSink& out = console::terminal_output();
    const Options options = parse_options(console::program_options(argc, argv));
    switch (options.action) {
    case Options::Action::run: break;
    case Options::Action::help:
    case Options::Action::version:
        console::write_encoded(out, options.action == Options::Action::help ? usage_text() : version_text(), encoding);
        out.flush();
        return 0;
    case Options::Action::refuse: {
        console::ByteSink& errors = console::terminal_errors();
        errors.write(options.refusal);
        errors.write("\n");
        errors.write(usage_hint());
        errors.flush();
        return 2;
    }
    }
    console::Dialogue dialogue(console::terminal_input(), out, encoding, console::wait_for_terminal_key,
                               options.language, console::terminal_events());
    const int status = run_session(dialogue);
    // Nothing the session wrote may stay buffered at exit.
    out.flush();
    return status;
}
