#pragma once

#include <cstddef>
#include <string_view>

#include "console/bytes.h"

namespace console {

// The byte encodings a terminal may expect of the program's Polish texts.
enum class OutputEncoding { utf8, windows_1250, iso_8859_2 };

// The encoding that fits a locale's codeset name ("UTF-8", "CP1250", "ISO-8859-2", ...).
// Anything unknown, the plain C locale's "ANSI_X3.4-1968" among them, gets UTF-8.
OutputEncoding encoding_for_codeset(std::string_view codeset);

// Length of the UTF-8 sequence that starts with this byte; 1 for a stray byte.
std::size_t utf8_sequence_length(unsigned char lead);

// Writes UTF-8 text in the given encoding. A character the encoding lacks becomes '?'.
void write_encoded(ByteSink& out, std::string_view utf8, OutputEncoding encoding);

}  // namespace console
