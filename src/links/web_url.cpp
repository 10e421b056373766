#include "links/web_url.h"

#include "lib/utf8.h"
#include "links/url.h"

#include <algorithm>

namespace varnholt {

namespace {

constexpr std::size_t longest_link = 2048; // bytes
constexpr std::string_view invalid_link = "Invalid web link";

/// Control characters, Unicode white space and the backslash: a link never holds them, and a text that does
/// is not taken apart to guess which link was meant.
bool is_forbidden(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == U' ' || c == U'\\' || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

bool is_clean(std::string_view text) {
    const auto code_points = utf8_code_points(text);
    return code_points && std::ranges::none_of(*code_points, is_forbidden);
}

} // namespace

Result<std::string> web_url(std::string_view text) {
    if (text.size() > longest_link || !is_clean(text)) {
        return fail(std::string(invalid_link));
    }
    const auto url = links::parse_url(text);
    if (!url) {
        return fail(std::string(invalid_link));
    }
    if ((url->scheme != "http" && url->scheme != "https") || !url->host || url->host->empty() ||
        !url->username.empty() || !url->password.empty()) {
        return fail("Only HTTP and HTTPS links can be opened");
    }
    return url->href();
}

} // namespace varnholt
