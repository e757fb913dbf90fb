#include "console/terminal.h"

#include <cerrno>
#include <clocale>
#include <iostream>

#include <fcntl.h>
#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

namespace console {

output_encoding prepare_terminal()
{
    // Character type only, from the environment: the decimal point stays '.'.
    std::setlocale(LC_CTYPE, "");
    return encoding_for_codeset(nl_langinfo(CODESET));
}

std::ostream& terminal_output() { return std::cout; }

void wait_for_terminal_key()
{
    // The key comes from the terminal itself, not from standard input, which may be a
    // pipe or still hold typed-ahead entries.
    const int tty = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (tty < 0) return;
    termios saved{};
    if (tcgetattr(tty, &saved) == 0) {
        termios raw = saved;
        // ISIG off as well: Ctrl+C then ends the wait like any key, instead of killing
        // the program with the echo still off.
        raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG);
        raw.c_cc[VMIN] = 1;  // one byte is a key
        raw.c_cc[VTIME] = 0; // no timer
        // TCSAFLUSH drops keys typed before the question was shown.
        if (tcsetattr(tty, TCSAFLUSH, &raw) == 0) {
            char key = 0;
            while (read(tty, &key, 1) < 0 && errno == EINTR) {
            }
            // Flushing again drops the rest of a key that sends several bytes (an arrow).
            tcsetattr(tty, TCSAFLUSH, &saved);
        }
    }
    close(tty);
}

}  // namespace console
