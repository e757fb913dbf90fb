#include "console/terminal.h"

#include <array>
#include <istream>
#include <ostream>
#include <streambuf>

#include <emscripten.h>

// The browser edition: the page hosting the program (web/page.js, or a test driver under
// Node) provides Module.c2_page with three functions, called from here:
//   write(bytes)         shows UTF-8 bytes in the transcript;
//   read(capacity)       a promise of at most `capacity` bytes of the student's typed lines
//                        (an empty array when the input has ended);
//   wait_for_key()       a promise kept at the next key press or tap.
// The two promises are awaited through Asyncify, so the program's blocking dialogue runs
// unchanged on the page's single thread.

// clang-format off
EM_JS(void, page_write, (const char* bytes, int count), {
    Module.c2_page.write(HEAPU8.slice(bytes, bytes + count));
});

EM_ASYNC_JS(int, page_read, (char* buffer, int capacity), {
    const bytes = await Module.c2_page.read(capacity);
    HEAPU8.set(bytes, buffer);
    return bytes.length;
});

EM_ASYNC_JS(void, page_wait_for_key, (), {
    await Module.c2_page.wait_for_key();
});
// clang-format on

namespace console {

namespace {

// Emscripten's own standard output shows only whole lines, and a label has no line end:
// the bytes go to the page whenever the dialogue flushes.
class PageWriter : public std::streambuf {
public:
    PageWriter() { setp(buffer_.data(), buffer_.data() + buffer_.size()); }

protected:
    int_type overflow(int_type c) override
    {
        sync();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }

    int sync() override
    {
        if (pptr() > pbase()) page_write(pbase(), static_cast<int>(pptr() - pbase()));
        setp(buffer_.data(), buffer_.data() + buffer_.size());
        return 0;
    }

private:
    std::array<char, 1024> buffer_{};
};

// The student's lines, as the page hands them over when Enter is pressed.
class PageReader : public std::streambuf {
protected:
    int_type underflow() override
    {
        const int got = page_read(buffer_.data(), static_cast<int>(buffer_.size()));
        if (got <= 0) return traits_type::eof();
        setg(buffer_.data(), buffer_.data(), buffer_.data() + got);
        return traits_type::to_int_type(buffer_[0]);
    }

private:
    std::array<char, 256> buffer_{};
};

}  // namespace

OutputEncoding prepare_terminal() { return OutputEncoding::utf8; }

std::istream& terminal_input()
{
    static PageReader reader;
    static std::istream input(&reader);
    return input;
}

std::ostream& terminal_output()
{
    static PageWriter writer;
    static std::ostream output(&writer);
    return output;
}

void wait_for_terminal_key() { page_wait_for_key(); }

}  // namespace console
