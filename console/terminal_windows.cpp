#include "console/terminal.h"

#include <clocale>
#include <string>

#include <conio.h>
#include <windows.h>

#include "console/standard_streams.h"

namespace console {

namespace {

bool is_console(HANDLE handle)
{
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != 0;
}

// Hands the console UTF-16, which it shows right whatever its code page; the C runtime
// would pass UTF-8 bytes through the code page of the locale or of the console.
class ConsoleWriter final : public ByteSink {
public:
    explicit ConsoleWriter(HANDLE console) : console_(console) {}

    void write(std::string_view bytes) override { pending_.append(bytes); }

    void flush() override
    {
        // A character cut at the end waits for its other bytes.
        std::size_t complete = pending_.size();
        std::size_t back = 0;
        while (back < 3 && back < complete && (static_cast<unsigned char>(pending_[complete - 1 - back]) & 0xC0) == 0x80) ++back;
        if (back < complete) {
            const auto lead = static_cast<unsigned char>(pending_[complete - 1 - back]);
            if (utf8_sequence_length(lead) > back + 1) complete -= back + 1;
        }
        if (complete == 0) return;
        const int units = MultiByteToWideChar(CP_UTF8, 0, pending_.data(), static_cast<int>(complete), nullptr, 0);
        std::wstring wide(static_cast<std::size_t>(units), L'\0');
        MultiByteToWideChar(CP_UTF8, 0, pending_.data(), static_cast<int>(complete), wide.data(), units);
        DWORD written = 0;
        WriteConsoleW(console_, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
        pending_.erase(0, complete);
    }

private:
    HANDLE console_;
    std::string pending_;
};

}  // namespace

OutputEncoding prepare_terminal()
{
    std::setlocale(LC_CTYPE, "Polish");
    return OutputEncoding::utf8;
}

ByteSink& terminal_output()
{
    // Redirected to a file or a pipe, the output is UTF-8 as it stands.
    const HANDLE standard_output = GetStdHandle(STD_OUTPUT_HANDLE);
    static StdioSink redirected(stdout);
    if (!is_console(standard_output)) return redirected;
    static ConsoleWriter writer(standard_output);
    return writer;
}

void wait_for_terminal_key()
{
    // Without a console for input (redirected, or run by a test runner) there is no key to wait for.
    const HANDLE standard_input = GetStdHandle(STD_INPUT_HANDLE);
    if (!is_console(standard_input)) return;
    FlushConsoleInputBuffer(standard_input);
    _getch();
}

}  // namespace console
