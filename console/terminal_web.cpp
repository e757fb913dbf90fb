#include "console/terminal.h"

#include <array>
#include <istream>
#include <ostream>
#include <streambuf>
#include <string>

#include <emscripten.h>

// The browser edition: the page hosting the program (web/page.js, or a test driver under
// Node) provides Module.c2_page with these, used from here:
//   write(bytes)         shows UTF-8 bytes in the transcript;
//   read(capacity)       a promise of at most `capacity` bytes of the student's typed lines
//                        (an empty array when the input has ended);
//   wait_for_key()       a promise kept at the next key press or tap;
//   options              (optional) the program's options, such as ["--lang=en"];
//   event(record)        (optional) what happened: {kind: "asked", quantity, label},
//                        {kind: "judged", quantity, entry, verdict, expected} or
//                        {kind: "completed"}.
// The two promises are awaited through Asyncify, so the program's blocking dialogue runs
// unchanged on the page's single thread.

// clang-format off
EM_JS(void, page_write, (const char* bytes, int count), {
    Module.c2_page.write(HEAPU8.slice(bytes, bytes + count));
});

EM_ASYNC_JS(int, page_read, (char* buffer, int capacity), {
    const bytes = await Module.c2_page.read(capacity);
    // Never more than was asked for, whatever the page hands over.
    const count = Math.min(bytes.length, capacity);
    HEAPU8.set(bytes.subarray(0, count), buffer);
    return count;
});

EM_ASYNC_JS(void, page_wait_for_key, (), {
    await Module.c2_page.wait_for_key();
});

EM_JS(int, page_option_count, (), {
    return (Module.c2_page.options || []).length;
});

// Copies the option, cut to fit, and gives its whole length in bytes.
EM_JS(int, page_option, (int index, char* buffer, int capacity), {
    const option = String(Module.c2_page.options[index]);
    stringToUTF8(option, buffer, capacity);
    return lengthBytesUTF8(option);
});

EM_JS(void, page_event, (const char* kind, const char* quantity, const char* label_or_entry,
                         const char* verdict, const char* expected), {
    if (!Module.c2_page.event) return;
    const text = (pointer) => UTF8ToString(pointer);
    const what = text(kind);
    if (what === "asked") {
        Module.c2_page.event({kind: what, quantity: text(quantity), label: text(label_or_entry)});
    } else if (what === "judged") {
        Module.c2_page.event({kind: what, quantity: text(quantity), entry: text(label_or_entry),
                              verdict: text(verdict), expected: text(expected)});
    } else {
        Module.c2_page.event({kind: what});
    }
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

// Hands the events over as C strings: the views point into texts and the entry reader's
// buffer, none of them terminated.
class PageEvents final : public Events {
public:
    void asked(std::string_view quantity, std::string_view label) override
    {
        page_event("asked", c_string(quantity, quantity_).c_str(), c_string(label, text_).c_str(), "", "");
    }

    void judged(std::string_view quantity, std::string_view entry, Verdict verdict, std::string_view expected) override
    {
        page_event("judged", c_string(quantity, quantity_).c_str(), c_string(entry, text_).c_str(),
                   c_string(verdict_name(verdict), verdict_).c_str(), c_string(expected, expected_).c_str());
    }

    void completed() override { page_event("completed", "", "", "", ""); }

private:
    static const std::string& c_string(std::string_view view, std::string& storage)
    {
        storage.assign(view);
        return storage;
    }

    std::string quantity_;
    std::string text_;
    std::string verdict_;
    std::string expected_;
};

}  // namespace

std::vector<std::string> program_options(int, char**)
{
    std::vector<std::string> options;
    const int count = page_option_count();
    for (int i = 0; i < count; ++i) {
        std::array<char, 64> option{};
        const int length = page_option(i, option.data(), static_cast<int>(option.size()));
        // An option too long to fit is cut; it is refused as unknown anyway.
        options.emplace_back(option.data());
        if (length >= static_cast<int>(option.size())) options.back() += "...";
    }
    return options;
}

Events& terminal_events()
{
    static PageEvents page;
    return page;
}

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
