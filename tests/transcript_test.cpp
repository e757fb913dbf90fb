// Whole runs in memory, compared byte for byte with the golden transcripts.

#include <gtest/gtest.h>

#include "in_memory.h"
#include "session.h"
#include "transcripts.h"

namespace {

using testing_support::transcript;

class transcripts : public testing::TestWithParam<transcript> {};

TEST_P(transcripts, run_in_memory)
{
    const transcript& scenario = GetParam();
    testing_support::in_memory_dialogue run(scenario.input());
    const int status = run_session(run.dialogue());
    EXPECT_EQ(scenario.expected(), run.written());
    EXPECT_EQ(scenario.exit_status(), status);
}

INSTANTIATE_TEST_SUITE_P(golden, transcripts, testing::ValuesIn(testing_support::all_transcripts()),
                         testing_support::transcript_name);

}  // namespace
