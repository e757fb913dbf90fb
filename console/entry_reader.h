#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/bytes.h"

namespace console {

enum class EntryStatus {
    number,         // a number was read; what follows it stays in the input
    not_a_number,   // no number here, or one beyond the type's range
    decimal_comma,  // a number written with a decimal comma, such as 34,5
    input_ended,    // nothing more will come
};

template <typename Value>
struct Entry {
    EntryStatus status;
    Value value;
};

// Reads numeric entries from a source of bytes, the same way in every locale: an optional sign,
// digits with at most one '.', and (for reals) an optional exponent. The longest run that
// fits that form is the entry; the rest stays in the input for the next one.
class EntryReader {
public:
    explicit EntryReader(ByteSource& in);

    // A real entry, rounded to the nearest single-precision value.
    Entry<float> read_real();
    // An integer entry that fits in 32 bits.
    Entry<std::int32_t> read_integer();
    // Drops the rest of the current line, its line end included.
    void discard_line();
    // The characters of the last number read, as typed (at most `entry_capacity` of them).
    std::string_view last_entry() const { return entry_; }
    // Whether last_entry() holds every character of it.
    bool last_entry_whole() const { return entry_length_ <= entry_capacity; }

    static constexpr std::size_t entry_capacity = 255;

private:
    int peek();
    int get();
    void put_back(char c);
    bool skip_blanks();
    bool comma_then_digit();
    void start_entry();

    ByteSource& source_;
    // What the source gave and the reader has not taken yet. A long paste is read in
    // pieces of this size, each once.
    std::array<char, 4096> buffer_{};
    std::size_t buffer_next_ = 0;
    std::size_t buffer_end_ = 0;
    // The longest run is found with at most two characters of look-ahead ("e+" that no
    // digit follows), which may lie in a piece already taken, so they wait here.
    std::array<char, 3> pending_{};
    std::size_t pending_count_ = 0;
    // A terminal reports the end of input (Ctrl+D) once; asking again would wait for more.
    bool ended_ = false;
    // What the current entry has taken from the input so far; its length counts what did
    // not fit as well, so that giving back a character stays exact.
    std::string entry_;
    std::size_t entry_length_ = 0;
};

}  // namespace console
