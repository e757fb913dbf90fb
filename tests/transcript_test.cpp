// Whole runs in memory, compared byte for byte with the golden transcripts.

#include <sstream>
#include <streambuf>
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
class RecordedVerdicts final : public console::Events {
public:
    void asked(std::string_view, std::string_view) override {}
    void judged(std::string_view quantity, std::string_view entry, console::Verdict verdict,
                std::string_view expected) override
    {
        lines_ << quantity << ' ' << entry << ' ' << console::verdict_name(verdict);
        if (!expected.empty()) lines_ << ' ' << expected;
        lines_ << '\n';
    }
    void completed() override { lines_ << "completed\n"; }

    std::string lines() const { return lines_.str(); }

private:
    std::ostringstream lines_;
};

console::Language language_of(const Transcript& scenario) { return parse_options(scenario.options()).language; }

// Entries typed at a terminal: each line is handed over only when the program asks for more,
// and shows in the output where it was typed, as the terminal's echo (or the browser
// edition's transcript) shows it.
class TypedLines : public std::streambuf {
public:
    TypedLines(std::string input, std::ostream& screen) : input_(std::move(input)), screen_(screen) {}

protected:
    int_type underflow() override
    {
        if (next_ >= input_.size()) return traits_type::eof();
        const std::size_t end = input_.find('\n', next_);
        line_ = input_.substr(next_, end == std::string::npos ? std::string::npos : end + 1 - next_);
        next_ += line_.size();
        screen_ << line_;
        setg(line_.data(), line_.data(), line_.data() + line_.size());
        return traits_type::to_int_type(line_[0]);
    }

private:
    std::string input_;
    std::ostream& screen_;
    std::string line_;
    std::size_t next_ = 0;
};

class Transcripts : public testing::TestWithParam<Transcript> {};

TEST_P(Transcripts, run_in_memory_reporting_every_verdict)
{
    const Transcript& scenario = GetParam();
    std::istringstream in(scenario.input());
    std::ostringstream out;
    RecordedVerdicts verdicts;
    console::Dialogue dialogue(in, out, console::OutputEncoding::utf8, testing_support::no_key, language_of(scenario),
                               verdicts);
    const int status = run_session(dialogue);
    if (Transcript::updating()) {
        scenario.update(".expected", out.str());
        scenario.update(".verdicts", verdicts.lines());
        scenario.update(".status", std::to_string(status) + "\n");
        return;
    }
    EXPECT_EQ(scenario.expected(), out.str());
    EXPECT_EQ(scenario.verdicts(), verdicts.lines());
    EXPECT_EQ(scenario.exit_status(), status);
}

// NAME.echoed is the same run as typed at a terminal: the browser tests compare the page's
// transcript with it.
TEST_P(Transcripts, typed_line_by_line_with_the_entries_echoed)
{
    const Transcript& scenario = GetParam();
    std::ostringstream screen;
    TypedLines typed(scenario.input(), screen);
    std::istream in(&typed);
    console::Dialogue dialogue(in, screen, console::OutputEncoding::utf8, testing_support::no_key,
                               language_of(scenario));
    const int status = run_session(dialogue);
    if (Transcript::updating()) {
        scenario.update(".echoed", screen.str());
        return;
    }
    EXPECT_EQ(scenario.echoed(), screen.str());
    EXPECT_EQ(scenario.exit_status(), status);
}

INSTANTIATE_TEST_SUITE_P(golden, Transcripts, testing::ValuesIn(testing_support::all_transcripts()),
                         testing_support::transcript_name);

}  // namespace
