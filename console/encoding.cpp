/*
 * Maps a locale's codeset name to an output encoding and writes UTF-8 text to a byte sink in that
 * encoding. UTF-8 passes through untouched. For the two 8-bit encodings, each ASCII byte is
 * copied, and each multi-byte sequence is decoded and looked up in the table of Polish letters, so
 * only those letters keep their form.
 */
#include "console/encoding.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

namespace console {

namespace {

// Normalised codeset name: upper case, without '-', '_' and '.'.
bool codeset_is(std::string_view codeset, std::string_view normalised)
{
    // Example: "iso-8859_2" skips '-' and '_', upper-cases the letters and matches "ISO88592"
    // character by character; a codeset that stops early fails, because matched must reach the
    // full length at the end.
    std::size_t matched = 0;
    for (char c : codeset) {
        if (c == '-' || c == '_' || c == '.') continue;
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (matched == normalised.size() || normalised[matched] != c) return false;
        ++matched;
    }
    return matched == normalised.size();
}

// The non-ASCII letters of Polish: their code point and their byte in each 8-bit encoding.
struct PolishLetter {
    char32_t code_point;
    unsigned char windows_1250;
    unsigned char iso_8859_2;
};

constexpr std::array<PolishLetter, 18> polish_letters{{
    {U'ą', 0xB9, 0xB1}, {U'Ą', 0xA5, 0xA1}, {U'ć', 0xE6, 0xE6}, {U'Ć', 0xC6, 0xC6},
    {U'ę', 0xEA, 0xEA}, {U'Ę', 0xCA, 0xCA}, {U'ł', 0xB3, 0xB3}, {U'Ł', 0xA3, 0xA3},
    {U'ń', 0xF1, 0xF1}, {U'Ń', 0xD1, 0xD1}, {U'ó', 0xF3, 0xF3}, {U'Ó', 0xD3, 0xD3},
    {U'ś', 0x9C, 0xB6}, {U'Ś', 0x8C, 0xA6}, {U'ź', 0x9F, 0xBC}, {U'Ź', 0x8F, 0xAC},
    {U'ż', 0xBF, 0xBF}, {U'Ż', 0xAF, 0xAF},
}};

char byte_for(char32_t code_point, OutputEncoding encoding)
{
    const auto* letter = std::find_if(polish_letters.begin(), polish_letters.end(),
                                      [code_point](const PolishLetter& l) { return l.code_point == code_point; });
    // Any character not in the table, Polish or not, is written as '?'.
    if (letter == polish_letters.end()) return '?';
    return static_cast<char>(encoding == OutputEncoding::windows_1250 ? letter->windows_1250 : letter->iso_8859_2);
}

}  // namespace

std::size_t utf8_sequence_length(unsigned char lead)
{
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

OutputEncoding encoding_for_codeset(std::string_view codeset)
{
    if (codeset_is(codeset, "CP1250") || codeset_is(codeset, "WINDOWS1250")) {
        return OutputEncoding::windows_1250;
    }
    if (codeset_is(codeset, "ISO88592") || codeset_is(codeset, "LATIN2")) {
        return OutputEncoding::iso_8859_2;
    }
    return OutputEncoding::utf8;
}

void write_encoded(ByteSink& out, std::string_view utf8, OutputEncoding encoding)
{
    if (encoding == OutputEncoding::utf8) {
        out.write(utf8);
        return;
    }
    std::string bytes;
    bytes.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            bytes.push_back(static_cast<char>(lead));
            ++i;
            continue;
        }
        const std::size_t length = utf8_sequence_length(lead);
        char32_t code_point = 0;
        // Only two-byte sequences are decoded, which covers every Polish letter; a longer
        // sequence, or one cut off at the end of the text, keeps code point 0 and so becomes '?',
        // while i still skips its whole length.
        if (length == 2 && i + 1 < utf8.size()) {
            code_point = static_cast<char32_t>(((lead & 0x1Fu) << 6) |
                                               (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu));
        }
        bytes.push_back(byte_for(code_point, encoding));
        i += length;
    }
    out.write(bytes);
}

}  // namespace console
