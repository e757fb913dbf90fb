#include "console/encoding.h"

#include <string>

#include <gtest/gtest.h>

#include "console/texts.h"
#include "iconv_reference.h"

namespace {

using console::OutputEncoding;

std::string encoded(std::string_view utf8, OutputEncoding encoding)
{
    console::StringSink out;
    console::write_encoded(out, utf8, encoding);
    return out.text();
}

struct EncodingCase {
    OutputEncoding encoding;
    const char* iconv_name;
};

void PrintTo(const EncodingCase& c, std::ostream* os) { *os << c.iconv_name; }

class EveryText : public testing::TestWithParam<EncodingCase> {};

TEST_P(EveryText, is_written_as_the_c_library_converts_it)
{
    for (std::size_t i = 0; i < console::text_count; ++i) {
        const std::string utf8(console::text_of(static_cast<console::Text>(i)));
        const std::string reference = testing_support::iconv_from_utf8(utf8, GetParam().iconv_name);
        ASSERT_FALSE(reference.empty()) << "the C library cannot convert to " << GetParam().iconv_name;
        EXPECT_EQ(reference, encoded(utf8, GetParam().encoding)) << "text: " << utf8;
    }
}

TEST_P(EveryText, covers_all_polish_letters)
{
    const std::string letters = "ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ";
    EXPECT_EQ(testing_support::iconv_from_utf8(letters, GetParam().iconv_name), encoded(letters, GetParam().encoding));
}

INSTANTIATE_TEST_SUITE_P(encodings, EveryText,
                         testing::Values(EncodingCase{OutputEncoding::windows_1250, "CP1250"},
                                         EncodingCase{OutputEncoding::iso_8859_2, "ISO-8859-2"},
                                         EncodingCase{OutputEncoding::utf8, "UTF-8"}));

TEST(encoder, writes_a_character_the_encoding_lacks_as_a_question_mark)
{
    EXPECT_EQ("a?b?c", encoded("a€b→c", OutputEncoding::windows_1250));
    EXPECT_EQ("?", encoded("\xc5", OutputEncoding::iso_8859_2)) << "a sequence cut short";
    EXPECT_EQ("a?b", encoded("a\x80" "b", OutputEncoding::windows_1250)) << "a continuation byte alone";
}

// The length of a UTF-8 sequence by its first byte, at each edge of the ranges; a
// continuation byte in first place is taken alone.
TEST(utf8_sequence_length, follows_the_lead_byte)
{
    const std::pair<unsigned char, std::size_t> table[] = {
        {0x00, 1}, {0x7F, 1}, {0x80, 1}, {0xBF, 1}, {0xC0, 2}, {0xC5, 2},
        {0xDF, 2}, {0xE0, 3}, {0xEF, 3}, {0xF0, 4}, {0xF4, 4}, {0xFF, 4}};
    for (const auto& [lead, length] : table) {
        EXPECT_EQ(length, console::utf8_sequence_length(lead)) << "for the lead byte " << static_cast<int>(lead);
    }
}

TEST(codeset, chooses_the_encoding)
{
    const std::pair<const char*, OutputEncoding> table[] = {
        {"UTF-8", OutputEncoding::utf8},           {"utf8", OutputEncoding::utf8},
        {"CP1250", OutputEncoding::windows_1250},  {"WINDOWS-1250", OutputEncoding::windows_1250},
        {"ISO-8859-2", OutputEncoding::iso_8859_2}, {"ISO8859-2", OutputEncoding::iso_8859_2},
        {"iso88592", OutputEncoding::iso_8859_2},  {"ANSI_X3.4-1968", OutputEncoding::utf8},
        {"US-ASCII", OutputEncoding::utf8},        {"", OutputEncoding::utf8},
        {"ISO-8859-1", OutputEncoding::utf8},      {"CP12500", OutputEncoding::utf8},
        // Lower case with an "a", the first letter turned to upper case.
        {"latin2", OutputEncoding::iso_8859_2},    {"Latin-2", OutputEncoding::iso_8859_2},
        {"windows-1250", OutputEncoding::windows_1250},
    };
    for (const auto& [codeset, encoding] : table) {
        EXPECT_EQ(encoding, console::encoding_for_codeset(codeset)) << "codeset \"" << codeset << '"';
    }
}

}  // namespace
