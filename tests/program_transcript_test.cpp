// The built program with piped input, compared byte for byte with the golden transcripts.

#include <gtest/gtest.h>

#include "program_runner.h"
#include "transcripts.h"

namespace {

using testing_support::transcript;

class program_transcripts : public testing::TestWithParam<transcript> {};

TEST_P(program_transcripts, run_by_the_built_program)
{
    const transcript& scenario = GetParam();
    const testing_support::program_run run =
        testing_support::run_program(C2_PROGRAM, scenario.input(), {"LC_ALL=C.UTF-8"});
    EXPECT_EQ(scenario.expected(), run.output);
    EXPECT_EQ(scenario.exit_status(), run.exit_status);
}

INSTANTIATE_TEST_SUITE_P(golden, program_transcripts, testing::ValuesIn(testing_support::all_transcripts()),
                         testing_support::transcript_name);

}  // namespace
