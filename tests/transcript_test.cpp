// Whole runs in memory, compared byte for byte with the golden transcripts.

#include <algorithm>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "in_memory.h"
#include "options.h"
#include "session.h"
#include "transcripts.h"

namespace {

using testing_support::Transcript;

// Every entry the program judged, one line each: quantity, entry as typed, verdict and
// the value it was compared with; then "completed" when the exercise was.
std::string verdict_lines(const testing_support::HeardEvents& heard)
{
    std::string lines;
    for (const std::string& line : heard.lines) {
        if (line.starts_with("judged ")) lines += line.substr(7) + "\n";
        if (line == "completed") lines += line + "\n";
    }
    return lines;
}

console::Language language_of(const Transcript& scenario) { return parse_options(scenario.options()).language; }

// Entries typed at a terminal: each line is handed over only when the program asks for more,
// and shows in the output where it was typed, as the terminal's echo (or the browser
// edition's transcript) shows it.
class TypedLines : public console::ByteSource {
public:
    TypedLines(std::string input, console::ByteSink& screen) : input_(std::move(input)), screen_(screen) {}

    std::size_t read(char* buffer, std::size_t capacity) override
    {
        const std::size_t end = input_.find('\n', next_);
        const std::size_t count =
            std::min({capacity, input_.size() - next_, end == std::string::npos ? std::string::npos : end + 1 - next_});
        screen_.write(std::string_view(input_).substr(next_, count));
        std::copy_n(input_.data() + next_, count, buffer);
        next_ += count;
        return count;
    }

private:
    std::string input_;
    console::ByteSink& screen_;
    std::size_t next_ = 0;
};

class Transcripts : public testing::TestWithParam<Transcript> {};

TEST_P(Transcripts, run_in_memory_reporting_every_verdict)
{
    const Transcript& scenario = GetParam();
    testing_support::InMemoryDialogue run(scenario.input(), console::OutputEncoding::utf8, language_of(scenario));
    const int status = run_session(run.dialogue());
    if (Transcript::updating()) {
        scenario.update(".expected", run.written());
        scenario.update(".verdicts", verdict_lines(run.heard()));
        scenario.update(".status", std::to_string(status) + "\n");
        return;
    }
    EXPECT_EQ(scenario.expected(), run.written());
    EXPECT_EQ(scenario.verdicts(), verdict_lines(run.heard()));
    EXPECT_EQ(scenario.exit_status(), status);
}

// NAME.echoed is the same run as typed at a terminal: the browser tests compare the page's
// transcript with it.
TEST_P(Transcripts, typed_line_by_line_with_the_entries_echoed)
{
    const Transcript& scenario = GetParam();
    console::StringSink screen;
    TypedLines typed(scenario.input(), screen);
    console::Dialogue dialogue(typed, screen, console::OutputEncoding::utf8, testing_support::no_key,
                               language_of(scenario));
    const int status = run_session(dialogue);
    if (Transcript::updating()) {
        scenario.update(".echoed", screen.text());
        return;
    }
    EXPECT_EQ(scenario.echoed(), screen.text());
    EXPECT_EQ(scenario.exit_status(), status);
}

INSTANTIATE_TEST_SUITE_P(golden, Transcripts, testing::ValuesIn(testing_support::all_transcripts()),
                         testing_support::transcript_name);

}  // namespace
