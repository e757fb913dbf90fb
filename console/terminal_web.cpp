#include "console/terminal.h"

#include <array>
#include <string>

#include <emscripten.h>

// The browser edition: the page hosting the program (web/page.js, or a test driver under
// Node) provides Module.c2_page with these, used from here:
//   write(bytes)         shows UTF-8 bytes in the transcript;
//   read(capacity)       a promise of at most `capacity` bytes of the student's typed lines
//                        (an empty array when the input has ended);
//   wait_for_key()       a promise kept at the next key press or tap;
//   options              (optional) the program's options, such as ["--lang=en"];
//   event(record)        (optional) what happened, one of
//                          {kind: "began", quantities}     the quantity ids, in the order asked;
//                          {kind: "asked", quantity, label};
//                          {kind: "refused", quantity, complaint};
//                          {kind: "judged", quantity, entry, verdict, expected};
//                          {kind: "diagnosed", quantity, diagnosis}   "rad" or "grad";
//                          {kind: "completed"}.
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

// The strings come as pointer and length: none of them is terminated.
EM_JS(void, page_event, (const char* kind, const char* quantity, int quantity_length, const char* text,
                         int text_length, const char* verdict, int verdict_length, const char* expected,
                         int expected_length), {
    if (!Module.c2_page.event) return;
    const string = (pointer, length) => UTF8ToString(pointer, length);
    const what = UTF8ToString(kind);
    const record = {kind: what};
    if (what === "began") record.quantities = string(text, text_length).split(" ");
    if (what !== "began" && what !== "completed") record.quantity = string(quantity, quantity_length);
    if (what === "asked") record.label = string(text, text_length);
    if (what === "refused") record.complaint = string(text, text_length);
    if (what === "diagnosed") record.diagnosis = string(text, text_length);
    if (what === "judged") {
        record.entry = string(text, text_length);
        record.verdict = string(verdict, verdict_length);
        record.expected = string(expected, expected_length);
    }
    Module.c2_page.event(record);
});
EM_JS(void, page_error, (const char* bytes, int count), {
    console.error(UTF8ToString(bytes, count));
});
// clang-format on

namespace console {

namespace {

// Emscripten's own standard output shows only whole lines, and a label has no line end:
// the bytes go to the page whenever the dialogue flushes.
class PageWriter final : public ByteSink {
public:
    void write(std::string_view bytes) override { pending_.append(bytes); }

    void flush() override
    {
        if (pending_.empty()) return;
        page_write(pending_.data(), static_cast<int>(pending_.size()));
        pending_.clear();
    }

private:
    std::string pending_;
};

// The student's lines, as the page hands them over when Enter is pressed.
class PageReader final : public ByteSource {
public:
    std::size_t read(char* buffer, std::size_t capacity) override
    {
        const int got = page_read(buffer, static_cast<int>(capacity));
        return got > 0 ? static_cast<std::size_t>(got) : 0;
    }
};

// The page's console: where a refused option is explained.
class PageErrors final : public ByteSink {
public:
    void write(std::string_view bytes) override { pending_.append(bytes); }
    void flush() override
    {
        page_error(pending_.data(), static_cast<int>(pending_.size()));
        pending_.clear();
    }

private:
    std::string pending_;
};

void send(const char* kind, Quantity quantity, std::string_view text, std::string_view verdict = {},
          std::string_view expected = {})
{
    const std::string_view name = quantity_name(quantity);
    page_event(kind, name.data(), static_cast<int>(name.size()), text.data(), static_cast<int>(text.size()),
               verdict.data(), static_cast<int>(verdict.size()), expected.data(), static_cast<int>(expected.size()));
}

class PageEvents final : public Events {
public:
    void began(const decltype(quantity_names)& quantities) override
    {
        std::string list;
        for (const std::string_view name : quantities) {
            if (!list.empty()) list += ' ';
            list += name;
        }
        send("began", Quantity::U, list);
    }
    void asked(Quantity quantity, std::string_view label) override { send("asked", quantity, label); }
    void refused(Quantity quantity, std::string_view complaint) override { send("refused", quantity, complaint); }
    void judged(Quantity quantity, std::string_view entry, Verdict verdict, std::string_view expected) override
    {
        send("judged", quantity, entry, verdict_name(verdict), expected);
    }
    void diagnosed(Quantity quantity, Diagnosis diagnosis) override
    {
        send("diagnosed", quantity, diagnosis_name(diagnosis));
    }
    void completed() override { send("completed", Quantity::U, {}); }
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

ByteSource& terminal_input()
{
    static PageReader reader;
    return reader;
}

ByteSink& terminal_output()
{
    static PageWriter writer;
    return writer;
}

ByteSink& terminal_errors()
{
    static PageErrors errors;
    return errors;
}

void wait_for_terminal_key() { page_wait_for_key(); }

}  // namespace console
