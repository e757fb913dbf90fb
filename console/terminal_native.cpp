/*
 * Serves the console editions' standard input and error as function-local statics made on first
 * call, the arguments after argv[0], and no_events() as the event sink.
 */
#include "console/terminal.h"

#include "console/standard_streams.h"

// What the two console editions, POSIX and Windows, do alike.

namespace console {

std::size_t StdioSource::read(char* buffer, std::size_t capacity)
{
    std::size_t count = 0;
    while (count < capacity) {
        const int c = std::getc(file_);
        if (c == EOF) break;
        buffer[count++] = static_cast<char>(c);
        // Stopping after the kept line end returns at most one line per call, and a longer line
        // spans several calls; 0 means end of input or zero capacity.
        if (c == '\n') break;
    }
    return count;
}

ByteSource& terminal_input()
{
    static StdioSource standard_input(stdin);
    return standard_input;
}

ByteSink& terminal_errors()
{
    static StdioSink standard_error(stderr);
    return standard_error;
}

std::vector<std::string> program_options(int argc, char** argv)
{
    std::vector<std::string> options;
    for (int i = 1; i < argc; ++i) options.emplace_back(argv[i]);
    return options;
}

Events& terminal_events() { return no_events(); }

}  // namespace console
