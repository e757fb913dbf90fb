#include "console/terminal.h"

#include <clocale>
#include <iostream>
#include <string>

#include <conio.h>
#include <windows.h>

namespace console {

namespace {

bool is_console(HANDLE handle)
{
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != 0;
}

// Hands the console UTF-16, which it shows right whatever its code page; the C runtime
// would pass UTF-8 bytes through the code page of the locale or of the console.
class ConsoleWriter : public std::streambuf {
public:
    explicit ConsoleWriter(HANDLE console) : console_(console) {}

protected:
    int_type overflow(int_type c) override
    {
        if (!traits_type::eq_int_type(c, traits_type::eof())) pending_.push_back(traits_type::to_char_type(c));
        return traits_type::not_eof(c);
    }

    std::streamsize xsputn(const char* bytes, std::streamsize count) override
    {
        pending_.append(bytes, static_cast<std::size_t>(count));
        return count;
    }

    int sync() override
    {
        // A character cut at the end waits for its other bytes.
        std::size_t complete = pending_.size();
        std::size_t back = 0;
        while (back < 3 && back < complete && (static_cast<unsigned char>(pending_[complete - 1 - back]) & 0xC0) == 0x80) ++back;
        if (back < complete) {
            const auto lead = static_cast<unsigned char>(pending_[complete - 1 - back]);
            if (utf8_sequence_length(lead) > back + 1) complete -= back + 1;
        }
        if (complete == 0) return 0;
        const int units = MultiByteToWideChar(CP_UTF8, 0, pending_.data(), static_cast<int>(complete), nullptr, 0);
        std::wstring wide(static_cast<std::size_t>(units), L'\0');
        MultiByteToWideChar(CP_UTF8, 0, pending_.data(), static_cast<int>(complete), wide.data(), units);
        DWORD written = 0;
        const BOOL ok = WriteConsoleW(console_, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
        pending_.erase(0, complete);
        return ok ? 0 : -1;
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

std::istream& terminal_input() { return std::cin; }

std::ostream& terminal_output()
{
    // Redirected to a file or a pipe, the output is UTF-8 as it stands.
    const HANDLE standard_output = GetStdHandle(STD_OUTPUT_HANDLE);
    if (!is_console(standard_output)) return std::cout;
    static ConsoleWriter writer(standard_output);
    static std::ostream console_stream(&writer);
    return console_stream;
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
