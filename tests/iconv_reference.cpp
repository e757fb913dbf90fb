#include "iconv_reference.h"

#include <iconv.h>

namespace testing_support {

std::string iconv_from_utf8(const std::string& utf8, const char* encoding)
{
    iconv_t converter = iconv_open(encoding, "UTF-8");
    // iconv_open reports failure as the address -1.
    if (converter == reinterpret_cast<iconv_t>(-1)) return "";  // NOLINT(performance-no-int-to-ptr)
    std::string in = utf8;
    std::string out(in.size() * 4 + 16, '\0');
    char* in_next = in.data();
    std::size_t in_left = in.size();
    char* out_next = out.data();
    std::size_t out_left = out.size();
    const std::size_t converted = iconv(converter, &in_next, &in_left, &out_next, &out_left);
    iconv_close(converter);
    if (converted == static_cast<std::size_t>(-1)) return "";
    out.resize(out.size() - out_left);
    return out;
}

}  // namespace testing_support
