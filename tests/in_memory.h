#pragma once

#include <sstream>
#include <string>

#include "console/dialogue.h"

namespace testing_support {

inline void no_key() {}

// A dialogue over strings: feed it the student's entries, read back what was written.
class in_memory_dialogue {
public:
    explicit in_memory_dialogue(const std::string& entries,
                                console::output_encoding encoding = console::output_encoding::utf8)
        : in_(entries), dialogue_(in_, out_, encoding, no_key)
    {
    }

    console::dialogue& dialogue() { return dialogue_; }
    std::string written() const { return out_.str(); }

private:
    std::istringstream in_;
    std::ostringstream out_;
    console::dialogue dialogue_;
};

}  // namespace testing_support
