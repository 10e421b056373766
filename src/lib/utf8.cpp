#include "lib/utf8.h"

#include <glib.h>

namespace varnholt {
namespace {

constexpr std::string_view replacement = "\xEF\xBF\xBD";

/// The well-formed text at the front of `bytes`: GLib's validator, which also stops at a NUL byte; the NUL
/// is taken as the character it is and validation goes on after it.
std::size_t well_formed_prefix(std::string_view bytes) {
    std::size_t length = 0;
    for (;;) {
        const std::string_view rest = bytes.substr(length);
        const gchar* end = nullptr;
        const bool whole = g_utf8_validate_len(rest.data(), static_cast<gsize>(rest.size()), &end);
        length += static_cast<std::size_t>(end - rest.data());
        if (whole || bytes[length] != '\0') {
            return length;
        }
        ++length;
    }
}

/// The length of the maximal ill-formed subpart at the front of `bytes`, which does not start with a
/// well-formed character: the longest start of some well-formed sequence, at least one byte. A start of two
/// or more bytes is one exactly when continuation bytes complete it into a character GLib accepts; a single
/// byte is one when it may lead a sequence at all (C2 to F4).
std::size_t ill_formed_length(std::string_view bytes) {
    const auto lead = static_cast<unsigned char>(bytes.front());
    if (lead < 0xC2 || lead > 0xF4) {
        return 1;
    }
    const auto sequence = static_cast<std::size_t>(g_utf8_skip[lead]);
    std::size_t start = 1;
    for (std::size_t length = 2; length < sequence && length <= bytes.size(); ++length) {
        std::string completed(bytes.substr(0, length));
        completed.append(sequence - length, '\x80');
        if (!g_utf8_validate_len(completed.data(), static_cast<gsize>(completed.size()), nullptr)) {
            break;
        }
        start = length;
    }
    return start;
}

} // namespace

bool is_utf8(std::string_view bytes) {
    return well_formed_prefix(bytes) == bytes.size();
}

std::string utf8_lossy(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    while (!bytes.empty()) {
        const std::size_t valid = well_formed_prefix(bytes);
        text.append(bytes.substr(0, valid));
        bytes.remove_prefix(valid);
        if (!bytes.empty()) {
            text.append(replacement);
            bytes.remove_prefix(ill_formed_length(bytes));
        }
    }
    return text;
}

std::optional<std::u32string> utf8_code_points(std::string_view bytes) {
    if (!is_utf8(bytes)) {
        return std::nullopt;
    }
    std::u32string code_points;
    const char* const end = bytes.data() + bytes.size();
    for (const char* at = bytes.data(); at < end; at = g_utf8_next_char(at)) {
        code_points.push_back(g_utf8_get_char(at));
    }
    return code_points;
}

} // namespace varnholt
