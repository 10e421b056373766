#include "links/web_url.h"

#include "links/url.h"

#include <array>
#include <optional>

namespace varnholt {

namespace {

constexpr std::size_t longest_link = 2048; // bytes
constexpr std::string_view invalid_link = "Invalid web link";

/// The next code point of well-formed UTF-8 at `at`, moving past it; nothing for anything ill-formed
/// (truncated, overlong, a surrogate, beyond U+10FFFF).
std::optional<char32_t> next_code_point(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80) {
        return lead;
    }
    // Continuation bytes cannot lead, 0xC0 and 0xC1 only start overlong forms, and above 0xF4 lies beyond
    // U+10FFFF.
    if (lead < 0xC2 || lead > 0xF4) {
        return std::nullopt;
    }
    const std::size_t continuation = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    constexpr std::array<char32_t, 4> lowest = {0, 0x80, 0x800,
                                                0x10000}; // the least value each length may encode
    char32_t code = lead & (0x3Fu >> continuation);
    for (std::size_t i = 0; i < continuation; ++i, ++at) {
        if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) {
            return std::nullopt;
        }
        code = (code << 6) | (static_cast<unsigned char>(text[at]) & 0x3F);
    }
    if (code < lowest[continuation] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return std::nullopt;
    }
    return code;
}

/// Control characters, Unicode white space and the backslash: a link never holds them, and a text that does
/// is not taken apart to guess which link was meant.
bool is_forbidden(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == U' ' || c == U'\\' || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

bool is_clean(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const auto c = next_code_point(text, at);
        if (!c || is_forbidden(*c)) {
            return false;
        }
    }
    return true;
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
