#pragma once
// The bytes of a "net-data" payload read back in tests, the way the page reads them.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace varnholt::testing {

/// The bytes of a payload's "bytes": a JSON string whose every character's code, 0 to 255, is one byte. A
/// parsed JSON string is UTF-8, so 128 to 255 come as two bytes each; anything else fails the test.
inline std::string bytes_of_data_text(const nlohmann::json& text) {
    if (!text.is_string()) {
        ADD_FAILURE() << "the bytes are not a string: " << text.dump();
        return {};
    }
    const auto& utf8 = text.get_ref<const std::string&>();
    std::string bytes;
    bytes.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size(); ++at) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        if (lead < 0x80) {
            bytes.push_back(static_cast<char>(lead));
        } else if ((lead == 0xc2 || lead == 0xc3) && at + 1 < utf8.size() &&
                   (static_cast<unsigned char>(utf8[at + 1]) & 0xc0) == 0x80) {
            bytes.push_back(
                static_cast<char>((lead & 0x03) << 6 | (static_cast<unsigned char>(utf8[++at]) & 0x3f)));
        } else {
            ADD_FAILURE() << "a character past 255 at " << at << " of the bytes";
            return {};
        }
    }
    return bytes;
}

} // namespace varnholt::testing
