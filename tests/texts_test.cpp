#include "console/texts.h"

#include <string>

#include <gtest/gtest.h>

#include "console/quantity.h"

namespace {

using console::Text;
using console::text_of;

bool is_utf8(std::string_view bytes)
{
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3 : 0;
        if (length == 0 || i + length > bytes.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
        }
        i += length;
    }
    return true;
}

TEST(catalogue, every_text_is_there_in_utf8)
{
    for (std::size_t i = 0; i < console::text_count; ++i) {
        const std::string_view wording = text_of(static_cast<Text>(i));
        EXPECT_FALSE(wording.empty()) << "text number " << i << " is empty";
        EXPECT_TRUE(is_utf8(wording)) << "text number " << i << " is not UTF-8: " << wording;
    }
}

// The tests over every text go by text_count: it ends where the catalogue does.
TEST(catalogue, text_count_ends_where_the_texts_do)
{
    const std::size_t count = console::text_count;
    EXPECT_FALSE(text_of(static_cast<Text>(count - 1)).empty())
        << "expected text number " << count - 1 << ", the last counted, to be a text; came none";
    EXPECT_TRUE(text_of(static_cast<Text>(count)).empty())
        << "expected no text number " << count << ", past the count; came \"" << text_of(static_cast<Text>(count))
        << '"';
}

TEST(catalogue, each_quantitys_label_starts_with_its_id_and_leaves_the_cursor_after_an_equals_sign)
{
    for (const console::QuantityRow& row : console::quantity_table) {
        for (std::size_t language = 0; language < console::language_count; ++language) {
            const std::string_view label = text_of(row.label, static_cast<console::Language>(language));
            EXPECT_TRUE(label.starts_with(row.id) && label.ends_with(" = "))
                << "expected the label of " << row.id << " to start with its id and end with \" = \", came \"" << label
                << '"';
        }
    }
}

TEST(catalogue, credit_ends_with_a_blank_and_an_empty_line)
{
    EXPECT_TRUE(text_of(Text::credit).ends_with(" \n\n")) << "credit: \"" << text_of(Text::credit) << '"';
    EXPECT_EQ(std::string::npos, text_of(Text::credit).substr(0, text_of(Text::credit).size() - 3).find('\n'))
        << "credit should be one line: \"" << text_of(Text::credit) << '"';
}

// The shape of a text: for each of its lines, whether it is empty and whether it ends in a
// blank, and whether the text ends in a line end. Every language keeps the Polish shape, so
// a transcript has the same layout in each.
std::string shape_of(std::string_view text)
{
    std::string shape;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        const std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
        shape += line.empty() ? "empty" : line.ends_with(' ') ? "text+blank" : "text";
        if (end == std::string_view::npos) return shape;
        shape += " / ";
        start = end + 1;
    }
}

class EveryLanguage : public testing::TestWithParam<console::Language> {};

TEST_P(EveryLanguage, keeps_each_texts_layout_and_every_label)
{
    const console::Language language = GetParam();
    for (std::size_t i = 0; i < console::text_count; ++i) {
        const auto key = static_cast<Text>(i);
        const std::string_view polish = text_of(key);
        const std::string_view translated = text_of(key, language);
        EXPECT_TRUE(is_utf8(translated)) << "text number " << i;
        EXPECT_EQ(shape_of(polish), shape_of(translated))
            << "text number " << i << ":\n  Polish: \"" << polish << "\"\n  other:  \"" << translated << '"';
        if (polish.ends_with(" = ") || polish.find_first_not_of(" \n[kV]") == std::string_view::npos) {
            EXPECT_EQ(polish, translated) << "labels and bare layout are the same in every language";
        }
        for (const std::string_view mode : {"RAD->DEG", "GRAD->DEG"}) {
            EXPECT_EQ(polish.find(mode) == std::string_view::npos, translated.find(mode) == std::string_view::npos)
                << mode << " in text number " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(catalogue, EveryLanguage, testing::Values(console::Language::en));

}  // namespace
