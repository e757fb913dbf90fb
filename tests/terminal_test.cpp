// The built program on a pseudo-terminal, as a student sees it: entries echoed on the
// label's line, and the closing key read from the keyboard without echo, with the
// terminal's mode put back afterwards.

#include <chrono>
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

#include "program_runner.h"

namespace {

using std::chrono::milliseconds;

const std::string closing_prompt = "Naciśnij dowolny klawisz aby zamknąć program. ";

class program_on_terminal : public testing::Test {
protected:
    void SetUp() override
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
            execl(C2_PROGRAM, C2_PROGRAM, static_cast<char*>(nullptr));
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
    bool read_until(const std::string& wanted, std::size_t times = 1)
    {
        const auto deadline = std::chrono::steady_clock::now() + milliseconds(5000);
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

    // Types a whole correct run, each entry after its label, up to the closing prompt.
    void type_clean_run(const std::string& last_keys)
    {
        const char* entries[] = {"31", "3.0", "7.0", "6.5", "40", "382.1465", "93.1439",
                                 "86.5204", "2.1327", "2.2960", "13313", "14332"};
        std::size_t labels = 0;
        for (const char* entry : entries) {
            ASSERT_TRUE(read_until(" = ", ++labels)) << "label number " << labels << " did not come:\n" << screen_;
            type(std::string(entry) + "\n");
        }
        ASSERT_TRUE(read_until("Z = ")) << screen_;
        type(last_keys);
        ASSERT_TRUE(read_until(closing_prompt)) << screen_;
    }

    int master_ = -1;
    int slave_ = -1;
    pid_t child_ = -1;
    bool exited_ = false;
    termios initial_{};
    std::string screen_;
};

TEST_F(program_on_terminal, echoes_entries_on_the_label_line_and_waits_for_one_silent_key)
{
    // " 5" stays in the program's own input and "7" is typed ahead: neither is the key.
    type_clean_run("42 5\n7\n");
    EXPECT_NE(std::string::npos, screen_.find("U = 31\r\n\r\nTheta_d = 3.0\r\n")) << screen_;
    EXPECT_NE(std::string::npos, screen_.find("Lambda_min [pm] = 40\r\n\r\n\r\nZgadza się.")) << screen_;

    ASSERT_TRUE(waiting_for_a_key()) << "the terminal was not switched to single keys without echo";
    EXPECT_EQ(-1, exit_status_within(milliseconds(500))) << "keys typed ahead ended the wait";

    const std::size_t before_key = screen_.size();
    type("k");
    EXPECT_EQ(0, exit_status_within(milliseconds(5000)));
    EXPECT_EQ("", screen_.substr(before_key)) << "the key was echoed";
    expect_mode_restored();
}

TEST_F(program_on_terminal, ctrl_c_while_waiting_ends_the_wait_and_restores_the_mode)
{
    type_clean_run("42\n");
    ASSERT_TRUE(waiting_for_a_key());
    type("\x03");
    EXPECT_EQ(0, exit_status_within(milliseconds(5000)));
    expect_mode_restored();
}

TEST_F(program_on_terminal, being_killed_while_waiting_restores_the_mode)
{
    type_clean_run("42\n");
    ASSERT_TRUE(waiting_for_a_key());
    kill(child_, SIGTERM);
    EXPECT_EQ(128 + SIGTERM, exit_status_within(milliseconds(5000)));
    expect_mode_restored();
}

TEST_F(program_on_terminal, ctrl_d_at_a_question_ends_the_program_with_status_1)
{
    ASSERT_TRUE(read_until("U = ")) << screen_;
    type("\x04");
    EXPECT_EQ(1, exit_status_within(milliseconds(5000)));
    EXPECT_NE(std::string::npos, screen_.find("U = \r\nDane wejściowe się skończyły - program kończy pracę.\r\n"))
        << screen_;
    expect_mode_restored();
}

}  // namespace
