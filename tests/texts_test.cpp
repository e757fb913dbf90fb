#include "console/texts.h"

#include <string>

#include <gtest/gtest.h>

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

TEST(catalogue, entry_labels_leave_the_cursor_after_an_equals_sign)
{
    for (const Text label : {Text::label_U, Text::label_Theta_d, Text::label_Theta_alfa, Text::label_Theta_beta,
                             Text::label_Lambda_min, Text::label_d, Text::label_Lambda_alfa, Text::label_Lambda_beta,
                             Text::label_EJ_alfa, Text::label_EJ_beta, Text::label_E_alfa, Text::label_E_beta,
                             Text::label_Z}) {
        EXPECT_TRUE(text_of(label).ends_with(" = ")) << "label \"" << text_of(label) << "\"";
    }
}

TEST(catalogue, credit_ends_with_a_blank_and_an_empty_line)
{
    EXPECT_TRUE(text_of(Text::credit).ends_with(" \n\n")) << "credit: \"" << text_of(Text::credit) << '"';
    EXPECT_EQ(std::string::npos, text_of(Text::credit).substr(0, text_of(Text::credit).size() - 3).find('\n'))
        << "credit should be one line: \"" << text_of(Text::credit) << '"';
}

}  // namespace
