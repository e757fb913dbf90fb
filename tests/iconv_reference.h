#pragma once

#include <string>

namespace testing_support {

// The C library's own conversion of UTF-8 text into another encoding; the reference the
// program's encoder is checked against. Returns "" when the C library cannot convert.
std::string iconv_from_utf8(const std::string& utf8, const char* encoding);

}  // namespace testing_support
