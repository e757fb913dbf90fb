#include "console/terminal.h"

// What the two console editions, POSIX and Windows, do alike.

namespace console {

std::vector<std::string> program_options(int argc, char** argv)
{
    std::vector<std::string> options;
    for (int i = 1; i < argc; ++i) options.emplace_back(argv[i]);
    return options;
}

Events& terminal_events() { return no_events(); }

}  // namespace console
