#pragma once

#include <sstream>
#include <string>

#include "console/dialogue.h"

namespace testing_support {

inline void no_key() {}

// A dialogue over strings: feed it the student's entries, read back what was written.
class InMemoryDialogue {
public:
    explicit InMemoryDialogue(const std::string& entries,
                                console::OutputEncoding encoding = console::OutputEncoding::utf8)
        : in_(entries), dialogue_(in_, out_, encoding, no_key)
    {
    }

    console::Dialogue& dialogue() { return dialogue_; }
    std::string written() const { return out_.str(); }

private:
    std::istringstream in_;
    std::ostringstream out_;
    console::Dialogue dialogue_;
};

}  // namespace testing_support
