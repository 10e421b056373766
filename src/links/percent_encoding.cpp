/*
 * Writes bytes as "%XX" and reads them back, working byte by byte with no regard for characters.
 * Encoding asks one membership test about each byte and appends to the caller's string, while
 * decoding builds a new string and leaves malformed escapes alone.
 */
#include "links/percent_encoding.h"

namespace varnholt::links {

namespace {

bool in_set(unsigned char byte, EncodeSet set) {
    // Settled before the switch because it holds for every set, which leaves c0_control nothing to
    // add.
    if (byte < 0x20 || byte > 0x7E) {
        return true;
    }
    const auto among = [byte](std::string_view bytes) {
        return bytes.find(static_cast<char>(byte)) != bytes.npos;
    };
    switch (set) {
    case EncodeSet::c0_control:
        return false;
    case EncodeSet::fragment:
        return among(" \"<>`");
    case EncodeSet::query:
        return among(" \"#<>");
    case EncodeSet::special_query:
        return among(" \"#<>'");
    case EncodeSet::path:
        return among(" \"#<>?^`{}");
    case EncodeSet::userinfo:
        return among(" \"#<>?^`{}/:;=@[\\]|");
    }
    return true;
}

int hex_value(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

void percent_encode(std::string& out, std::string_view text, EncodeSet set) {
    constexpr std::string_view hex = "0123456789ABCDEF";
    for (const char c : text) {
        // Unsigned, so that the shift below gives an index from 0 to 15 even where char is signed.
        const auto byte = static_cast<unsigned char>(c);
        if (in_set(byte, set)) {
            out += '%';
            out += hex[byte >> 4];
            out += hex[byte & 0xF];
        } else {
            out += c;
        }
    }
}

std::string percent_decode(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && hex_value(text[i + 1]) >= 0 &&
            hex_value(text[i + 2]) >= 0) {
            bytes += static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2]));
            // Skips both digits, so output is not decoded again: "%2541" gives "%41", not "A".
            i += 2;
        } else {
            bytes += text[i];
        }
    }
    return bytes;
}

} // namespace varnholt::links
