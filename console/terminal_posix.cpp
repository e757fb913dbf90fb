#include "console/terminal.h"

#include <cerrno>
#include <clocale>
#include <csignal>

#include <fcntl.h>
#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

#include "console/standard_streams.h"

namespace console {

namespace {

// The terminal and its mode while a key is awaited, for the signal handler below.
int waiting_tty = -1;
termios waiting_saved{};

// A signal that ends the program while it waits (kill, a closed terminal window) must not
// leave the terminal without echo: put the mode back, then let the signal do its work.
extern "C" void restore_and_reraise(int signal_number)
{
    tcsetattr(waiting_tty, TCSANOW, &waiting_saved);
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
}

}  // namespace

OutputEncoding prepare_terminal()
{
    // Character type only, from the environment: the decimal point stays '.'.
    std::setlocale(LC_CTYPE, "");
    return encoding_for_codeset(nl_langinfo(CODESET));
}

ByteSink& terminal_output()
{
    static StdioSink standard_output(stdout);
    return standard_output;
}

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
        waiting_tty = tty;
        waiting_saved = saved;
        const auto previous_term = std::signal(SIGTERM, restore_and_reraise);
        const auto previous_hup = std::signal(SIGHUP, restore_and_reraise);
        // TCSAFLUSH drops keys typed before the question was shown.
        if (tcsetattr(tty, TCSAFLUSH, &raw) == 0) {
            char key = 0;
            while (read(tty, &key, 1) < 0 && errno == EINTR) {
            }
            // Flushing again drops the rest of a key that sends several bytes (an arrow).
            tcsetattr(tty, TCSAFLUSH, &saved);
        }
        std::signal(SIGTERM, previous_term);
        std::signal(SIGHUP, previous_hup);
    }
    close(tty);
}

}  // namespace console
