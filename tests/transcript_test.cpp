// Whole runs in memory, compared byte for byte with the golden transcripts.

#include <gtest/gtest.h>

#include "in_memory.h"
#include "session.h"
#include "transcripts.h"

namespace {

using testing_support::Transcript;

class Transcripts : public testing::TestWithParam<Transcript> {};

TEST_P(Transcripts, run_in_memory)
{
    const Transcript& scenario = GetParam();
    testing_support::InMemoryDialogue run(scenario.input());
    const int status = run_session(run.dialogue());
    EXPECT_EQ(scenario.expected(), run.written());
    EXPECT_EQ(scenario.exit_status(), status);
}

INSTANTIATE_TEST_SUITE_P(golden, Transcripts, testing::ValuesIn(testing_support::all_transcripts()),
                         testing_support::transcript_name);

}  // namespace
