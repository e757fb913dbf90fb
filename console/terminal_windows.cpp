#include "console/terminal.h"

#include <clocale>

#include <conio.h>
#include <windows.h>

namespace console {

namespace {

UINT saved_output_code_page = 0;

bool is_console(DWORD standard_handle)
{
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(standard_handle), &mode) != 0;
}

BOOL WINAPI restore_on_break(DWORD)
{
    restore_terminal();
    return FALSE;  // let the default handler end the program
}

}  // namespace

output_encoding prepare_terminal()
{
    std::setlocale(LC_CTYPE, "Polish");
    // A console shows UTF-8 once its output code page says so, whatever it was set to;
    // redirected output is UTF-8 as it is.
    if (is_console(STD_OUTPUT_HANDLE)) {
        saved_output_code_page = GetConsoleOutputCP();
        SetConsoleOutputCP(CP_UTF8);
        SetConsoleCtrlHandler(restore_on_break, TRUE);
    }
    return output_encoding::utf8;
}

void restore_terminal()
{
    if (saved_output_code_page != 0) SetConsoleOutputCP(saved_output_code_page);
}

void wait_for_terminal_key()
{
    // Without a console for input (redirected, or run by a test runner) there is no key to wait for.
    if (!is_console(STD_INPUT_HANDLE)) return;
    FlushConsoleInputBuffer(GetStdHandle(STD_INPUT_HANDLE));
    _getch();
}

}  // namespace console
