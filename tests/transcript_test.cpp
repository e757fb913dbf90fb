// Whole runs compared byte for byte with golden transcripts: each scenario's entries
// (NAME.input) and everything the program writes for them (NAME.expected).

#include <string>

#include <gtest/gtest.h>

#include "in_memory.h"
#include "program_runner.h"
#include "session.h"

namespace {

struct scenario {
    std::string name;
    int exit_status;
};

void PrintTo(const scenario& s, std::ostream* os) { *os << s.name; }

const scenario scenarios[] = {
    {"clean_run", 0},       {"measurement_complaints", 1}, {"unreadable_entries", 0},
    {"diagnoses", 0},       {"carried_answers", 0},
};

std::string transcript(const std::string& name, const char* kind)
{
    return testing_support::read_file(std::string(C2_TRANSCRIPTS) + "/" + name + kind);
}

class transcripts : public testing::TestWithParam<scenario> {};

TEST_P(transcripts, run_in_memory)
{
    const std::string input = transcript(GetParam().name, ".input");
    ASSERT_FALSE(input.empty()) << "missing transcript " << GetParam().name;
    testing_support::in_memory_dialogue run(input);
    const int status = run_session(run.dialogue());
    EXPECT_EQ(transcript(GetParam().name, ".expected"), run.written());
    EXPECT_EQ(GetParam().exit_status, status);
}

TEST_P(transcripts, run_by_the_built_program)
{
    const std::string input = transcript(GetParam().name, ".input");
    const testing_support::program_run run = testing_support::run_program(C2_PROGRAM, input, {"LC_ALL=C.UTF-8"});
    EXPECT_EQ(transcript(GetParam().name, ".expected"), run.output);
    EXPECT_EQ(GetParam().exit_status, run.exit_status);
}

INSTANTIATE_TEST_SUITE_P(scenarios, transcripts, testing::ValuesIn(scenarios),
                         [](const testing::TestParamInfo<scenario>& p) { return p.param.name; });

}  // namespace
