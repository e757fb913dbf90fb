#include "console/encoding.h"

#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "console/texts.h"
#include "iconv_reference.h"

namespace {

using console::output_encoding;

std::string encoded(std::string_view utf8, output_encoding encoding)
{
    std::ostringstream out;
    console::write_encoded(out, utf8, encoding);
    return out.str();
}

struct encoding_case {
    output_encoding encoding;
    const char* iconv_name;
};

void PrintTo(const encoding_case& c, std::ostream* os) { *os << c.iconv_name; }

class every_text : public testing::TestWithParam<encoding_case> {};

TEST_P(every_text, is_written_as_the_c_library_converts_it)
{
    for (std::size_t i = 0; i < console::text_count; ++i) {
        const std::string utf8(console::text_of(static_cast<console::text>(i)));
        const std::string reference = testing_support::iconv_from_utf8(utf8, GetParam().iconv_name);
        ASSERT_FALSE(reference.empty()) << "the C library cannot convert to " << GetParam().iconv_name;
        EXPECT_EQ(reference, encoded(utf8, GetParam().encoding)) << "text: " << utf8;
    }
}

TEST_P(every_text, covers_all_polish_letters)
{
    const std::string letters = "ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ";
    EXPECT_EQ(testing_support::iconv_from_utf8(letters, GetParam().iconv_name), encoded(letters, GetParam().encoding));
}

INSTANTIATE_TEST_SUITE_P(encodings, every_text,
                         testing::Values(encoding_case{output_encoding::windows_1250, "CP1250"},
                                         encoding_case{output_encoding::iso_8859_2, "ISO-8859-2"},
                                         encoding_case{output_encoding::utf8, "UTF-8"}));

TEST(encoder, writes_a_character_the_encoding_lacks_as_a_question_mark)
{
    EXPECT_EQ("a?b?c", encoded("a€b→c", output_encoding::windows_1250));
    EXPECT_EQ("?", encoded("\xc5", output_encoding::iso_8859_2)) << "a sequence cut short";
}

TEST(codeset, chooses_the_encoding)
{
    const std::pair<const char*, output_encoding> table[] = {
        {"UTF-8", output_encoding::utf8},           {"utf8", output_encoding::utf8},
        {"CP1250", output_encoding::windows_1250},  {"WINDOWS-1250", output_encoding::windows_1250},
        {"ISO-8859-2", output_encoding::iso_8859_2}, {"ISO8859-2", output_encoding::iso_8859_2},
        {"iso88592", output_encoding::iso_8859_2},  {"ANSI_X3.4-1968", output_encoding::utf8},
        {"US-ASCII", output_encoding::utf8},        {"", output_encoding::utf8},
        {"ISO-8859-1", output_encoding::utf8},      {"CP12500", output_encoding::utf8},
    };
    for (const auto& [codeset, encoding] : table) {
        EXPECT_EQ(encoding, console::encoding_for_codeset(codeset)) << "codeset \"" << codeset << '"';
    }
}

}  // namespace
