#include "program_runner.h"

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

namespace {

std::vector<std::string> merged_environment(const std::vector<std::string>& overrides)
{
    std::vector<std::string> merged;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string setting = *entry;
        const std::string name = setting.substr(0, setting.find('='));
        bool overridden = false;
        for (const std::string& o : overrides) overridden = overridden || o.substr(0, o.find('=')) == name;
        if (!overridden) merged.push_back(setting);
    }
    merged.insert(merged.end(), overrides.begin(), overrides.end());
    return merged;
}

}  // namespace

ProgramRun run_program(const std::string& program, const std::string& input,
                        const std::vector<std::string>& environment, int seconds,
                        const std::vector<std::string>& arguments)
{
    // The input goes through a file, so a program that stops reading cannot block us.
    char input_path[] = "/tmp/c2_input_XXXXXX";
    const int input_fd = mkstemp(input_path);
    if (input_fd < 0) return {};
    if (write(input_fd, input.data(), input.size()) != static_cast<ssize_t>(input.size())) return {};
    lseek(input_fd, 0, SEEK_SET);
    unlink(input_path);

    char errors_path[] = "/tmp/c2_errors_XXXXXX";
    const int errors_fd = mkstemp(errors_path);
    if (errors_fd < 0) return {};
    unlink(errors_path);

    int output_pipe[2];
    if (pipe(output_pipe) != 0) return {};

    std::vector<std::string> settings = merged_environment(environment);
    std::vector<char*> envp;
    envp.reserve(settings.size() + 1);
    std::transform(settings.begin(), settings.end(), std::back_inserter(envp), [](std::string& s) { return s.data(); });
    envp.push_back(nullptr);
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    std::transform(words.begin(), words.end(), std::back_inserter(argv), [](std::string& s) { return s.data(); });
    argv.push_back(nullptr);

    const pid_t child = fork();
    if (child == 0) {
        setsid();
        dup2(input_fd, STDIN_FILENO);
        dup2(output_pipe[1], STDOUT_FILENO);
        dup2(errors_fd, STDERR_FILENO);
        close(output_pipe[0]);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    close(input_fd);
    close(output_pipe[1]);

    ProgramRun run;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    bool timed_out = false;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd readable{output_pipe[0], POLLIN, 0};
        if (left.count() <= 0 || poll(&readable, 1, static_cast<int>(left.count())) == 0) {
            timed_out = true;
            break;
        }
        char chunk[65536];
        const ssize_t got = read(output_pipe[0], chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        run.output.append(chunk, static_cast<std::size_t>(got));
    }
    close(output_pipe[0]);
    if (timed_out) kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    if (!timed_out && WIFEXITED(status)) run.exit_status = WEXITSTATUS(status);
    lseek(errors_fd, 0, SEEK_SET);
    char chunk[4096];
    for (ssize_t got = 0; (got = read(errors_fd, chunk, sizeof chunk)) > 0;) {
        run.errors.append(chunk, static_cast<std::size_t>(got));
    }
    close(errors_fd);
    return run;
}

}  // namespace testing_support
