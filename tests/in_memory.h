#pragma once

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/dialogue.h"

namespace testing_support {

inline void no_key() {}

// Catalogue texts one after the other, as the dialogue writes them.
inline std::string texts(std::initializer_list<console::Text> keys, console::Language language = console::Language::pl)
{
    std::string joined;
    for (const console::Text key : keys) joined += console::text_of(key, language);
    return joined;
}

// Everything a page hears, one line an event:
//   asked QUANTITY (LABEL) / refused QUANTITY: COMPLAINT / judged QUANTITY ENTRY VERDICT [EXPECTED] /
//   diagnosed QUANTITY MODE / completed
class HeardEvents final : public console::Events {
public:
    void began(const decltype(console::quantity_names)&) override { lines.emplace_back("began"); }
    void asked(console::Quantity quantity, std::string_view label) override
    {
        add_line("asked ", quantity).append(" (").append(label).append(")");
    }
    void refused(console::Quantity quantity, std::string_view complaint) override
    {
        add_line("refused ", quantity).append(": ").append(complaint);
    }
    void judged(console::Quantity quantity, std::string_view entry, console::Verdict verdict,
                std::string_view expected) override
    {
        std::string& judged = add_line("judged ", quantity).append(" ").append(entry).append(" ");
        judged.append(console::verdict_name(verdict));
        if (!expected.empty()) judged.append(" ").append(expected);
    }
    void diagnosed(console::Quantity quantity, console::Diagnosis diagnosis) override
    {
        add_line("diagnosed ", quantity).append(" ").append(console::diagnosis_name(diagnosis));
    }
    void completed() override { lines.emplace_back("completed"); }

    // Only the lines that start with `kind`.
    std::vector<std::string> only(const std::string& kind) const
    {
        std::vector<std::string> found;
        std::copy_if(lines.begin(), lines.end(), std::back_inserter(found),
                     [&kind](const std::string& heard) { return heard.starts_with(kind); });
        return found;
    }

    std::vector<std::string> lines;

private:
    // (Appended piece by piece: GCC 12 warns falsely of overlapping copies in a chain of +.)
    std::string& add_line(std::string_view kind, console::Quantity quantity)
    {
        return lines.emplace_back(kind).append(console::quantity_name(quantity));
    }
};

// A dialogue over strings: feed it the student's entries, read back what was written and
// what a page would have heard.
class InMemoryDialogue {
public:
    explicit InMemoryDialogue(const std::string& entries,
                              console::OutputEncoding encoding = console::OutputEncoding::utf8,
                              console::Language language = console::Language::pl)
        : in_(entries), dialogue_(in_, out_, encoding, no_key, language, heard_)
    {
    }

    console::Dialogue& dialogue() { return dialogue_; }
    std::string written() const { return out_.text(); }
    const HeardEvents& heard() const { return heard_; }

private:
    console::StringSource in_;
    console::StringSink out_;
    HeardEvents heard_;
    console::Dialogue dialogue_;
};

// Runs `part` of a dialogue for one row of a table. Input that runs out there is a failure
// naming the row and what was written last, not an exception that escapes the test without it.
template <typename Row, typename Part>
bool runs_through(const Row& row, const InMemoryDialogue& run, Part part)
{
    try {
        part();
        return true;
    } catch (const console::InputEnded&) {
        const std::string written = run.written();
        ADD_FAILURE() << "case " << testing::PrintToString(row) << ": the entries ran out before the dialogue ended;"
                      << " it wrote last: \"" << written.substr(written.size() - std::min<std::size_t>(written.size(), 200))
                      << '"';
        return false;
    }
}

}  // namespace testing_support
