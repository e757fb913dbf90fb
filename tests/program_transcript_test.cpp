// The built program with piped input, compared byte for byte with the golden transcripts.

#include <gtest/gtest.h>

#include "program_runner.h"
#include "transcripts.h"

namespace {

using testing_support::Transcript;

class ProgramTranscripts : public testing::TestWithParam<Transcript> {};

TEST_P(ProgramTranscripts, run_by_the_built_program)
{
    const Transcript& scenario = GetParam();
    const testing_support::ProgramRun run =
        testing_support::run_program(C2_PROGRAM, scenario.input(), {"LC_ALL=C.UTF-8"}, 20, scenario.options());
    EXPECT_EQ(scenario.expected(), run.output);
    EXPECT_EQ(scenario.exit_status(), run.exit_status);
}

INSTANTIATE_TEST_SUITE_P(golden, ProgramTranscripts, testing::ValuesIn(testing_support::all_transcripts()),
                         testing_support::transcript_name);

}  // namespace
