// The built program on a pseudo-terminal, as a student sees it: entries echoed on the
// label's line, and the closing key read from the keyboard without echo, with the
// terminal's mode put back afterwards.

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <csignal>
#include <string>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "console/standard_streams.h"
#include "console/texts.h"
#include "program_runner.h"

namespace {

using console::Text;
using std::chrono::milliseconds;

// The terminal's input: a line longer than the buffer comes in pieces that fill it, never
// a byte past its end.
TEST(stdio_source, hands_a_long_line_over_in_pieces_that_fit)
{
    std::FILE* file = std::tmpfile();
    ASSERT_NE(nullptr, file);
    std::fputs("123456\n7", file);
    std::rewind(file);
    console::StdioSource source(file);
    std::array<char, 5> buffer{};
    std::string pieces;
    for (;;) {
        buffer.fill('#');
        const std::size_t got = source.read(buffer.data(), 4);
        if (got == 0) break;
        EXPECT_EQ('#', buffer[4]) << "a byte written past the capacity after " << pieces;
        pieces.append(buffer.data(), got).append("|");
    }
    std::fclose(file);
    EXPECT_EQ("1234|56\n|7|", pieces);
}

// A catalogue text as a terminal shows it: each line end as a carriage return and a line feed.
std::string on_screen(Text key)
{
    std::string shown;
    for (const char c : console::text_of(key)) {
        if (c == '\n') shown += '\r';
        shown += c;
    }
    return shown;
}

// The first line of a text, without its line end and trailing blanks.
std::string first_line(Text key)
{
    const std::string_view text = console::text_of(key);
    const std::string_view line = text.substr(0, text.find('\n'));
    return std::string(line.substr(0, line.find_last_not_of(' ') + 1));
}

const std::string closing_prompt = on_screen(Text::press_any_key);

class ProgramOnTerminal : public testing::Test {
protected:
    void SetUp() override { start(C2_PROGRAM, nullptr); }

    // Starts `program` (with `argument`, if any) on a new pseudo-terminal as its
    // controlling terminal.
    void start(const char* program, const char* argument)
    {
        if (openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0) GTEST_SKIP() << "no pseudo-terminal here";
        tcgetattr(slave_, &initial_);
        child_ = fork();
        if (child_ == 0) {
            setsid();
            ioctl(slave_, TIOCSCTTY, 0);
            dup2(slave_, STDIN_FILENO);
            dup2(slave_, STDOUT_FILENO);
            dup2(slave_, STDERR_FILENO);
            close(master_);
            close(slave_);
            setenv("LC_ALL", "C.UTF-8", 1);
            execlp(program, program, argument, static_cast<char*>(nullptr));
            _exit(127);
        }
    }

    void TearDown() override
    {
        if (child_ > 0 && !exited_) {
            kill(child_, SIGKILL);
            waitpid(child_, nullptr, 0);
        }
        if (master_ >= 0) close(master_);
        if (slave_ >= 0) close(slave_);
    }

    // Reads what the program writes until `wanted` has appeared `times` times in all
    // read so far, or a few seconds pass.
    bool read_until(const std::string& wanted, std::size_t times = 1, milliseconds patience = milliseconds(5000))
    {
        const auto deadline = std::chrono::steady_clock::now() + patience;
        while (count(wanted) < times) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            read_for(milliseconds(50));
        }
        return true;
    }

    void read_for(milliseconds time)
    {
        pollfd readable{master_, POLLIN, 0};
        if (poll(&readable, 1, static_cast<int>(time.count())) <= 0) return;
        char chunk[4096];
        const ssize_t got = read(master_, chunk, sizeof chunk);
        if (got > 0) screen_.append(chunk, static_cast<std::size_t>(got));
    }

    std::size_t count(const std::string& wanted) const
    {
        std::size_t found = 0;
        for (std::size_t at = screen_.find(wanted); at != std::string::npos; at = screen_.find(wanted, at + 1)) ++found;
        return found;
    }

    void type(const std::string& keys) const { ASSERT_EQ(static_cast<ssize_t>(keys.size()), write(master_, keys.data(), keys.size())); }

    // The exit status, or -1 while the program still runs after `time`.
    int exit_status_within(milliseconds time)
    {
        const auto deadline = std::chrono::steady_clock::now() + time;
        for (;;) {
            int status = 0;
            if (waitpid(child_, &status, WNOHANG) == child_) {
                exited_ = true;
                read_for(milliseconds(50));
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            if (std::chrono::steady_clock::now() > deadline) return -1;
            read_for(milliseconds(20));
        }
    }

    termios mode() const
    {
        termios now{};
        tcgetattr(slave_, &now);
        return now;
    }

    bool waiting_for_a_key()
    {
        for (int i = 0; i < 100; ++i) {
            const termios now = mode();
            if ((now.c_lflag & (ICANON | ECHO)) == 0) return true;
            std::this_thread::sleep_for(milliseconds(20));
        }
        return false;
    }

    void expect_mode_restored()
    {
        const termios now = mode();
        EXPECT_EQ(initial_.c_lflag, now.c_lflag) << "local modes after the program ended";
        EXPECT_EQ(initial_.c_iflag, now.c_iflag) << "input modes after the program ended";
        EXPECT_EQ(initial_.c_oflag, now.c_oflag) << "output modes after the program ended";
        EXPECT_EQ(initial_.c_cc[VMIN], now.c_cc[VMIN]);
        EXPECT_EQ(initial_.c_cc[VTIME], now.c_cc[VTIME]);
    }

    // Types a whole correct run, each entry after its label (found by `label_mark`) and
    // ended by `enter`, up to the Z question, then `last_keys`.
    void type_clean_run(const std::string& last_keys, const std::string& label_mark = " = ",
                        const std::string& enter = "\n", milliseconds patience = milliseconds(5000))
    {
        const char* entries[] = {"31", "3.0", "7.0", "6.5", "40", "382.1465", "93.1439",
                                 "86.5204", "2.1327", "2.2960", "13313", "14332"};
        std::size_t labels = 0;
        for (const char* entry : entries) {
            ASSERT_TRUE(read_until(label_mark, ++labels, patience)) << "label number " << labels << " did not come:\n"
                                                                    << screen_;
            type(entry + enter);
        }
        ASSERT_TRUE(read_until(label_mark, ++labels, patience)) << "the Z question did not come:\n" << screen_;
        type(last_keys);
    }

    int master_ = -1;
    int slave_ = -1;
    pid_t child_ = -1;
    bool exited_ = false;
    termios initial_{};
    std::string screen_;
};

TEST_F(ProgramOnTerminal, echoes_entries_on_the_label_line_and_waits_for_one_silent_key)
{
    // " 5" stays in the program's own input and "7" is typed ahead: neither is the key.
    type_clean_run("42 5\n7\n");
    ASSERT_TRUE(read_until(closing_prompt)) << screen_;
    EXPECT_NE(std::string::npos, screen_.find("U = 31\r\n\r\nTheta_d = 3.0\r\n")) << screen_;
    EXPECT_NE(std::string::npos,
              screen_.find(on_screen(Text::label_Lambda_min) + "40\r\n" + on_screen(Text::nl2) + on_screen(Text::correct)))
        << screen_;

    ASSERT_TRUE(waiting_for_a_key()) << "the terminal was not switched to single keys without echo";
    EXPECT_EQ(-1, exit_status_within(milliseconds(500))) << "keys typed ahead ended the wait";

    const std::size_t before_key = screen_.size();
    type("k");
    EXPECT_EQ(0, exit_status_within(milliseconds(5000)));
    EXPECT_EQ("", screen_.substr(before_key)) << "the key was echoed";
    expect_mode_restored();
}

TEST_F(ProgramOnTerminal, ctrl_c_while_waiting_ends_the_wait_and_restores_the_mode)
{
    type_clean_run("42\n");
    ASSERT_TRUE(read_until(closing_prompt)) << screen_;
    ASSERT_TRUE(waiting_for_a_key());
    type("\x03");
    EXPECT_EQ(0, exit_status_within(milliseconds(5000)));
    expect_mode_restored();
}

TEST_F(ProgramOnTerminal, being_killed_while_waiting_restores_the_mode)
{
    type_clean_run("42\n");
    ASSERT_TRUE(read_until(closing_prompt)) << screen_;
    ASSERT_TRUE(waiting_for_a_key());
    kill(child_, SIGTERM);
    EXPECT_EQ(128 + SIGTERM, exit_status_within(milliseconds(5000)));
    expect_mode_restored();
}

TEST_F(ProgramOnTerminal, ctrl_d_at_a_question_ends_the_program_with_status_1)
{
    ASSERT_TRUE(read_until("U = ")) << screen_;
    type("\x04");
    EXPECT_EQ(1, exit_status_within(milliseconds(5000)));
    EXPECT_NE(std::string::npos, screen_.find(on_screen(Text::label_U) + on_screen(Text::input_ended))) << screen_;
    expect_mode_restored();
}

// The Windows build on a console: Wine gives it one on a pseudo-terminal. Runs when
// C2_WINDOWS_PROGRAM names the built .exe (scripts/test-all.sh sets it).
class WindowsConsole : public ProgramOnTerminal {
protected:
    void SetUp() override
    {
        const char* program = std::getenv("C2_WINDOWS_PROGRAM");
        if (program == nullptr) GTEST_SKIP() << "C2_WINDOWS_PROGRAM does not name the Windows build";
        start("wine", program);
    }
};

TEST_F(WindowsConsole, shows_polish_letters_and_waits_for_a_key)
{
    // Wine takes its time to start, and its console reads keys only once it has switched
    // the terminal to single keys without echo. It draws a line's trailing blank as a
    // cursor move, so texts are looked for up to it.
    ASSERT_TRUE(read_until("U =", 1, milliseconds(60000))) << screen_;
    ASSERT_TRUE(waiting_for_a_key()) << "Wine's console did not take the terminal";
    type_clean_run("42\r", " =", "\r", milliseconds(60000));
    ASSERT_TRUE(read_until(first_line(Text::press_any_key), 1, milliseconds(30000))) << screen_;
    for (const std::string& line : {first_line(Text::title), first_line(Text::correct_to_fJ), first_line(Text::bravo)}) {
        EXPECT_NE(std::string::npos, screen_.find(line)) << "missing \"" << line << "\" in:\n" << screen_;
    }
    EXPECT_EQ(-1, exit_status_within(milliseconds(1500))) << "the program did not wait for the key";
    type("x");
    EXPECT_EQ(0, exit_status_within(milliseconds(20000)));
}

}  // namespace
