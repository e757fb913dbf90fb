#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace console {

// Where the student's typed bytes come from: standard input, the page's entry field, or a
// string in a test.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Waits for input and copies at most `capacity` bytes of it; 0 once the input has ended.
    virtual std::size_t read(char* buffer, std::size_t capacity) = 0;
};

// Where the program's bytes go: standard output, the console, the page, or a string.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual void write(std::string_view bytes) = 0;
    // The program is about to wait: whatever was written must now be seen.
    virtual void flush() {}
};

// Bytes from a string, all at once.
class StringSource final : public ByteSource {
public:
    explicit StringSource(std::string text) : text_(std::move(text)) {}

    std::size_t read(char* buffer, std::size_t capacity) override
    {
        const std::size_t count = std::min(capacity, text_.size() - next_);
        std::copy_n(text_.data() + next_, count, buffer);
        next_ += count;
        return count;
    }

private:
    std::string text_;
    std::size_t next_ = 0;
};

// Bytes into a string.
class StringSink final : public ByteSink {
public:
    void write(std::string_view bytes) override { text_.append(bytes); }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

}  // namespace console
