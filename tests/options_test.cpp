// The command line of the built program: the language, help, version, and what it refuses.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/texts.h"
#include "options.h"
#include "program_runner.h"

namespace {

struct CommandLine {
    std::vector<std::string> arguments;
    int exit_status;
    std::string output_starts;  // empty: nothing at all on standard output
    std::string errors_start;   // empty: nothing at all on standard error
};

void PrintTo(const CommandLine& c, std::ostream* os)
{
    for (const std::string& a : c.arguments) *os << a << ' ';
}

class Options : public testing::TestWithParam<CommandLine> {};

TEST_P(Options, choose_what_the_program_does)
{
    const CommandLine& line = GetParam();
    const testing_support::ProgramRun run =
        testing_support::run_program(C2_PROGRAM, "", {"LC_ALL=C.UTF-8", "LANG=en_US.UTF-8"}, 20, line.arguments);
    EXPECT_EQ(line.exit_status, run.exit_status);
    if (line.output_starts.empty()) {
        EXPECT_EQ("", run.output);
    } else {
        EXPECT_TRUE(run.output.starts_with(line.output_starts)) << "expected output starting with:\n"
                                                                 << line.output_starts << "\ncame:\n" << run.output;
    }
    if (line.errors_start.empty()) {
        EXPECT_EQ("", run.errors);
    } else {
        EXPECT_EQ(line.errors_start + "\n" + std::string(usage_hint()), run.errors);
    }
}

std::string banner(console::Language language) { return std::string(text_of(console::Text::title, language)); }

INSTANTIATE_TEST_SUITE_P(
    command_line, Options,
    testing::Values(
        // With no input the run ends at the first question: the banner shows the language.
        CommandLine{{}, 1, banner(console::Language::pl), ""},
        CommandLine{{"--lang=pl"}, 1, banner(console::Language::pl), ""},
        CommandLine{{"--lang=en"}, 1, banner(console::Language::en), ""},
        CommandLine{{"--help"}, 0, std::string(usage_text()), ""},
        CommandLine{{"--lang=en", "--help"}, 0, std::string(usage_text()), ""},
        CommandLine{{"--version"}, 0, "c2_obliczenia " C2_VERSION "\n", ""},
        CommandLine{{"--lang=xx"}, 2, "", "c2_obliczenia: unknown language: xx (pl, en)"},
        CommandLine{{"--lang="}, 2, "", "c2_obliczenia: unknown language:  (pl, en)"},
        CommandLine{{"--colour"}, 2, "", "c2_obliczenia: unknown option: --colour"},
        CommandLine{{"extra"}, 2, "", "c2_obliczenia: unknown option: extra"}));

}  // namespace
